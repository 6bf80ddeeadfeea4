// A session as start-up makes it (fakes::TestSession, installed in the test's own folder) for the
// command tests, and small exam builders.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "core/exam/AttemptState.h"
#include "core/model/ExamDocument.h"
#include "fakes/Files.h"
#include "fakes/TestSession.h"

namespace kvalitor::testing {

namespace fs = std::filesystem;

// A folder removed with everything in it when the test ends.
using ScratchDir = fakes::TempFolder;

// A question with one answer per entry; the entry says whether that answer is true.
inline void AddQuestion(ExamDocument& doc, const std::string& text,
                        std::initializer_list<bool> truth) {
    Question* q = doc.AddQuestion();
    q->SetText(text);
    int k = 0;
    for (bool isTrue : truth) {
        q->AddAnswer();
        q->SetAnswerText(text + "/" + std::to_string(k), k);
        q->SetAnswerTrue(isTrue ? 1 : 0, k);
        ++k;
    }
}

// Questions "Q0" .. "Q<n-1>", each with `answers` answers of which the first is true.
inline void AddQuestions(ExamDocument& doc, int n, int answers = 3) {
    for (int i = 0; i < n; ++i) {
        Question* q = doc.AddQuestion();
        q->SetText("Q" + std::to_string(i));
        q->number = doc.GetQuestionCount() - 1;
        for (int k = 0; k < answers; ++k) {
            q->AddAnswer();
            q->SetAnswerText("Q" + std::to_string(i) + "/" + std::to_string(k), k);
        }
        q->SetAnswerTrue(1, 0);
    }
}

inline std::vector<std::string> QuestionTexts(const ExamDocument& doc) {
    std::vector<std::string> texts;
    for (const auto& q : doc.questions)
        texts.emplace_back(q->GetText());
    return texts;
}

// The bytes of an exam file as the program writes it while editing, filled by `fill` on a
// document of its own.
inline std::string EditedExamBytes(const std::function<void(ExamDocument&)>& fill) {
    fakes::TestSession writer;
    state::BeginModify(writer.Doc());
    fill(writer.Doc());
    return writer.session->StoreToBytes();
}

using fakes::ReadBytes;
using fakes::WriteBytes;

class ExamFixture : public ::testing::Test {
protected:
    std::string ExamDir() const { return options.GetValue("Paths", "Exam"); }
    std::string WorkDir() const { return options.GetValue("Paths", "Temporary files"); }
    std::string State(const std::string& entry) const { return options.GetValue("State", entry); }

    // An exam file written by a separate document of its own.
    std::string WriteExam(const std::string& path, int questions, int answers = 3,
                          const std::string& scrambledPassword = {}, int maxQuestions = 0) {
        std::string bytes = EditedExamBytes([&](ExamDocument& writer) {
            AddQuestions(writer, questions, answers);
            writer.SetExamName("Exam " + fs::path(path).stem().string());
            if (!scrambledPassword.empty())
                writer.SetExamPassword(scrambledPassword);
            writer.maxQuestions = maxQuestions;
        });
        WriteBytes(path, bytes);
        return bytes;
    }

    fakes::TestSession program{fakes::Installed{}};
    ScratchDir& dir = program.dir;
    MemorySettingsBackend& backend = program.backend;
    SettingsCache& options = *program.options;
    fakes::ScriptedShell& shell = program.shell;
    fakes::FakeClock& clock = program.clock;
    const std::string tempDir = program.tempDir;
    Session& session = *program.session;
    ExamDocument* const doc = &session.Doc();
};

} // namespace kvalitor::testing
