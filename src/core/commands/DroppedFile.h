// A file dropped on the main window. It is opened the way the Open command opens the file the
// user chose, so dropping a file is never a way around what Open guards: the administrator
// lock, a running attempt, the save question and the exam's password.
#pragma once

#include <string>

namespace kvalitor {

class Session;

// Opens the exam at `path` when the Open command is available: the save question first, then
// the load, the exam's password and the choice of mode, and the views refresh. False when
// nothing was opened (Open unavailable, cancelled, unreadable file or refused password).
bool OpenDroppedFile(Session& session, const std::string& path);

} // namespace kvalitor
