// The shell's wait cursor for the length of a scope: ended however the work leaves it.
#pragma once

#include "core/shell/Shell.h"

namespace kvalitor {

class WaitCursor {
public:
    explicit WaitCursor(Shell& shell) : shell(shell) { shell.BeginWaitCursor(); }
    ~WaitCursor() { shell.EndWaitCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    Shell& shell;
};

} // namespace kvalitor
