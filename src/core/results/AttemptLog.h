// Writing the results log at the end of an attempt, and again after a crash that came between
// the end and the record.
#pragma once

#include <string>

namespace kvalitor {

class Session;
struct AttemptEvaluation;

// The folder the records go to: "Paths"/"Results".
std::string ResultsFolderPath(const Session& session);

// Writes the record of the attempt the session holds, judged by `evaluation`, into the results
// folder. The stamp of the attempt is marked "ending" first, so that a crash before the record
// is written still leaves a record to write when the attempt is resumed. Tells the user when
// the record cannot be written, and keeps it pending in the temporary files' folder for the
// next start (WritePendingRecords); returns whether it was written or kept.
bool RecordAttempt(Session& session, const AttemptEvaluation& evaluation);

// Right after an attempt was resumed from its working copy: when the program stopped while
// ending it, the record is written now (under the same attempt id, so a record already
// written is replaced, not doubled). The attempt itself goes on.
void RecordInterruptedEnd(Session& session);

} // namespace kvalitor
