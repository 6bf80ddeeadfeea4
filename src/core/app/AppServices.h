// What the start-up and shut-down of the program need from the machine and the windows.
// The platform layer implements these; tests give fakes. No rule lives behind them.
#pragma once

#include <string>

namespace kvalitor {

class Session;

// The single-instance test. The running copy answers under a per-user name, which it stores in
// "Start"/"PrevWindow"; a later copy finds it there.
class InstanceGuard {
public:
    virtual ~InstanceGuard() = default;
    // The name this copy answers under once it has claimed it.
    virtual std::string Name() const = 0;
    // True when this copy may run: no copy answers under `previousName` (the name the last run
    // stored, empty for none) nor under Name(). On true this copy answers under Name() from now
    // on; the test and the claim are one step, so two copies started together cannot both pass.
    virtual bool Claim(const std::string& previousName) = 0;
};

// The desktop's knowledge of the exam file type (*.exm opens with this program).
class DesktopRegistrar {
public:
    virtual ~DesktopRegistrar() = default;
    // Written at every start; failures are ignored.
    virtual void Register() = 0;
    // Removed by the removal switch; failures are ignored.
    virtual void Unregister() = 0;
};

// The optional translation of every user-visible text ("russres").
class ResourceLibrary {
public:
    virtual ~ResourceLibrary() = default;
    // True when the library was found and is now used.
    virtual bool Load() = 0;
    virtual void Release() = 0;
};

// The main window with its bars and both panes, bound to the session and its document.
class AppFrame {
public:
    virtual ~AppFrame() = default;
    // False when the window cannot be made; start-up then fails.
    virtual bool Create(Session& session) = 0;
    // Maximised, painted at once, accepting dropped exam files.
    virtual void ShowMaximized() = 0;
};

} // namespace kvalitor
