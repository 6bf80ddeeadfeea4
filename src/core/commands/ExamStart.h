// The Exam command: the candidate picks an exam and gives their data; the exam is loaded,
// checked, cut, written to its working copy and mixed, and the attempt runs from then on.
#pragma once

namespace kvalitor {

class Session;

// Handler of the Exam command. True when an attempt has started.
bool StartExam(Session& session);

} // namespace kvalitor
