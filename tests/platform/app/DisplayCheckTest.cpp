/*
 * Checks HasDisplay, which decides from environment values and the program's words whether a
 * window can show, and NoDisplayText, printed when it cannot. A non-empty DISPLAY, WAYLAND_DISPLAY
 * or QT_QPA_PLATFORM counts. So does a platform option with one or two dashes whose value follows
 * as the next word or after '='.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/DisplayCheck.h"

using namespace kvalitor;

TEST(DisplayCheck, AnExplicitPlatformOrADisplayLetsTheWindowShow) {
    using Env = std::map<std::string, std::string>;
    struct Case {
        const char* name;
        Env environment;
        std::vector<std::string> words;
        bool display;
    } cases[] = {
        {"nothing at all", {}, {}, false},
        {"empty values count as unset", {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}}, {}, false},
        {"an exam file is no platform", {}, {"physics.exm"}, false},
        {"-platform without its value", {}, {"-platform"}, false},
        {"X11", {{"DISPLAY", ":0"}}, {}, true},
        {"Wayland", {{"WAYLAND_DISPLAY", "wayland-0"}}, {}, true},
        {"offscreen by the environment", {{"QT_QPA_PLATFORM", "offscreen"}}, {}, true},
        {"VNC by the environment", {{"QT_QPA_PLATFORM", "vnc:size=800x600"}}, {}, true},
        {"-platform NAME", {}, {"-platform", "vnc"}, true},
        {"--platform NAME", {}, {"exam.exm", "--platform", "offscreen"}, true},
        {"-platform=NAME", {}, {"-platform=offscreen"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The environment is read through this lambda, which returns an empty string for names
        // missing from the row's map, so absent and empty values behave the same.
        const EnvironmentLookup lookup = [&c](const char* name) {
            const auto it = c.environment.find(name);
            return it == c.environment.end() ? std::string() : it->second;
        };
        EXPECT_EQ(HasDisplay(c.words, lookup), c.display);
    }
}

TEST(DisplayCheck, TheNoDisplayTextIsOneLineThatPointsToTheCli) {
    const std::string text = NoDisplayText("kvalitor");
    // The text is one line that begins with the given name and a colon and names the command-line
    // tool.
    EXPECT_EQ(text.find('\n'), text.size() - 1);
    EXPECT_EQ(text.rfind("kvalitor: ", 0), 0u);
    EXPECT_NE(text.find("kvalitor-cli"), std::string::npos);
}
