// A GoogleTest fixture: a cleared document in a session of its own (fakes::TestSession, the
// built-in look), with the names the model tests use.
#pragma once

#include <gtest/gtest.h>

#include "fakes/TestSession.h"

namespace kvalitor::fakes {

class SessionTest : public ::testing::Test {
protected:
    TestSession program;
    Session& session = *program.session;
    ExamDocument* const doc = &session.Doc();
    ScriptedShell& shell = program.shell;
    SettingsCache& options = program.Options();
};

} // namespace kvalitor::fakes
