// make_text_exam OUT.exm N: stores a text-only exam of N questions (TextExam.h) as the examiner
// saves it, for the benchmarks that run the command-line program on a large file.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "TextExam.h"
#include "core/exam/AttemptState.h"
#include "core/model/ExamDocument.h"
#include "core/session/Session.h"
#include "core/settings/SettingsBackend.h"
#include "core/settings/SettingsCache.h"
#include "core/shell/Clock.h"
#include "core/shell/Shell.h"

int main(int argc, char** argv) {
    using namespace kvalitor;
    const int n = argc == 3 ? std::atoi(argv[2]) : 0;
    if (n < 1) {
        std::fprintf(stderr, "usage: make_text_exam OUT.exm N\n");
        return 2;
    }
    MemorySettingsBackend backend;
    SettingsCache options{backend};
    options.AddEntry("Style", "Style", ExamDocument::EmptyMarker);
    Shell shell;
    SystemClock clock;
    Session session{options, shell, clock};
    session.ResetDefaults();
    bench::FillTextExam(session.Doc(), n);
    state::BeginModify(session.Doc());
    if (!session.OnSaveDocument(argv[1])) {
        std::fprintf(stderr, "make_text_exam: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
