// The machine's services the program's start-up asks for, doing nothing: no desktop
// registration, no translation library, and always the only copy running.
#pragma once

#include <string>
#include <utility>

#include "core/app/AppServices.h"

namespace kvalitor::testing {

struct NoDesktop : DesktopRegistrar {
    void Register() override {}
    void Unregister() override {}
};

struct NoTranslation : ResourceLibrary {
    bool Load() override { return false; }
    void Release() override {}
};

// The only copy on the machine, under the given name.
struct OnlyCopy : InstanceGuard {
    explicit OnlyCopy(std::string copyName = "kvalitor-test") : name(std::move(copyName)) {}
    std::string Name() const override { return name; }
    bool Claim(const std::string&) override { return true; }
    std::string name;
};

} // namespace kvalitor::testing
