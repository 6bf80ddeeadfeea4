// Whether the desktop program has somewhere to show its window, asked before the application
// object exists: without one Qt's platform plugin aborts with a long text of its own.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace kvalitor {

// A variable of the environment; empty when it is not set.
using EnvironmentLookup = std::function<std::string(const char* name)>;

// True when a platform is named explicitly (QT_QPA_PLATFORM, or "-platform NAME" among the
// words of the command line, e.g. offscreen or vnc) or an X11 (DISPLAY) or Wayland
// (WAYLAND_DISPLAY) display is given.
bool HasDisplay(const std::vector<std::string>& words, const EnvironmentLookup& environment);

// The process's own environment.
std::string ProcessEnvironment(const char* name);

// The one line the program prints when there is no display, with its line end.
std::string NoDisplayText(const std::string& program);

} // namespace kvalitor
