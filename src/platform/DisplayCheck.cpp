/*
 * Decides, before Qt starts, whether a window can be shown. A platform named on the command line,
 * or any of three environment variables set to a non-empty value, is enough. The lookup is passed
 * in, and ProcessEnvironment reads the real environment.
 */
#include "platform/DisplayCheck.h"

#include <cstdlib>

namespace kvalitor {

bool HasDisplay(const std::vector<std::string>& words, const EnvironmentLookup& environment) {
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        // A bare "-platform" as the last word has no value and does not count.
        if ((word == "-platform" || word == "--platform") && i + 1 < words.size())
            return true;
        // rfind at position 0 is a prefix test.
        if (word.rfind("-platform=", 0) == 0 || word.rfind("--platform=", 0) == 0)
            return true;
    }
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        if (!environment(name).empty())
            return true;
    }
    return false;
}

std::string ProcessEnvironment(const char* name) {
    const char* value = std::getenv(name);
    // An unset variable reads as empty, the same as one set to "".
    return value ? value : "";
}

std::string NoDisplayText(const std::string& program) {
    return program +
           ": no display to show the window on (DISPLAY for X11 or WAYLAND_DISPLAY for Wayland "
           "is not set); kvalitor-cli works without one\n";
}

} // namespace kvalitor
