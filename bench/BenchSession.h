// The core session every benchmark runs the program's operations in: settings held in memory and
// a shell that asks nobody anything.
#pragma once

#include "core/model/ExamDocument.h"
#include "core/session/Session.h"
#include "core/settings/SettingsBackend.h"
#include "core/settings/SettingsCache.h"
#include "core/shell/Clock.h"
#include "core/shell/Shell.h"

namespace kvalitor::bench {

struct BenchSession {
    MemorySettingsBackend backend;
    SettingsCache options{backend};
    Shell shell;
    SystemClock clock;
    Session session{options, shell, clock};
    ExamDocument& doc = session.Doc();
};

} // namespace kvalitor::bench
