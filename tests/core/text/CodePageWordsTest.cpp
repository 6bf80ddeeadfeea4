/*
 * Tests how message ids map to English texts and catalog contexts, and how those texts are worded.
 * Wording goes through whichever catalog is installed, here a FakeTextCatalog that lives for one
 * scope, and falls back to English without one. CodePageWords turns a translated label into the
 * bytes of a code page, puts '?' for each letter the page cannot hold, and keeps a Replaced flag
 * that stays set once any label lost a letter.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/text/CodePageWords.h"
#include "fakes/FakeTextCatalog.h"

namespace kvalitor {
namespace {

using fakes::FakeTextCatalog;

TEST(Messages, EveryIdHasItsEnglishTextInOneOfTheCatalogContexts) {
    std::set<std::string> texts;
    int expected = 0;
    for (MessageId id : AllMessageIds()) {
        SCOPED_TRACE(static_cast<int>(id));
        // expected counts up from 0 in step with the loop, so an id out of order or a skipped
        // value fails here.
        EXPECT_EQ(static_cast<int>(id), expected++) << "ids are numbered without gaps";
        EXPECT_STRNE(MessageText(id), "");
        const std::string context = MessageContext(id);
        EXPECT_TRUE(context == "Messages" || context == "Report") << context;
        // Two ids with one text in one context would share one translation.
        const std::string key = context + "|" + MessageText(id);
        // insert reports false for a key already seen, which is allowed only for these two ids.
        EXPECT_TRUE(texts.insert(key).second || id == MessageId::StatusModify ||
                    id == MessageId::JumpStateModify)
            << key;
    }
    // ReportAnswered and JumpStateAnswered sit in different contexts, so they are looked up under
    // different catalog keys.
    EXPECT_EQ(std::string(MessageText(MessageId::ReportAnswered)), "Answered");
    EXPECT_EQ(std::string(MessageContext(MessageId::ReportAnswered)), "Report");
    EXPECT_EQ(std::string(MessageContext(MessageId::JumpStateAnswered)), "Messages");
}

TEST(Messages, WordedThroughTheInstalledCatalogAndEnglishWithoutOne) {
    EXPECT_EQ(WordLocal(MessageId::TimerText, {"5"}), "Timer: 5 min.");
    {
        // The catalog key is the context and the English source with its %1 placeholder, so the
        // argument is put in after translation.
        FakeTextCatalog ru({{{"Messages", "Timer: %1 min."}, "Осталось: %1 мин."}});
        EXPECT_EQ(WordLocal(MessageId::TimerText, {"5"}), "Осталось: 5 мин.");
        // Only the shell's own English wording stays English (the CLI, logs, tests).
        EXPECT_EQ(WordMessage(MessageId::TimerText, {"5"}), "Timer: 5 min.");
        // This text is not in the fake catalog, so Translate hands back the English source.
        EXPECT_EQ(WordLocal(MessageId::FailedToOpen), "Failed to open document.");
    }
    // The fake's destructor has put the previous catalog back, so English returns.
    EXPECT_EQ(WordLocal(MessageId::TimerText, {"5"}), "Timer: 5 min.");
}

TEST(CodePageWords, LabelsInTheCodePageAndALetterItCannotHoldReplacedNotGarbled) {
    FakeTextCatalog ru({{{"Report", "Group"}, "Группа"},
                        {{"Report", "Examiner"}, "Экзаменатор ✓"},
                        {{"Report", "----- Question %1 -----"}, "----- Вопрос %1 -----"}});
    // bytes is the whole expected result in the code page; replaced is what Replaced() must report
    // after that one call.
    struct Case {
        const char* codePage;
        MessageId id;
        MessageArgs args;
        std::string bytes;
        bool replaced;
    } cases[] = {
        {"CP1251", MessageId::ReportGroup, {}, "\xC3\xF0\xF3\xEF\xEF\xE0", false},
        {"KOI8-R", MessageId::ReportGroup, {}, "\xE7\xD2\xD5\xD0\xD0\xC1", false},
        {"CP1252", MessageId::ReportGroup, {}, "??????", true},
        {"CP1251",
         MessageId::ReportExaminer,
         {},
         "\xDD\xEA\xE7\xE0\xEC\xE5\xED\xE0\xF2\xEE\xF0 ?",
         true},
        // A text the catalog does not hold stays English; values are code-page bytes already.
        {"CP1251", MessageId::ReportDate, {}, "Date", false},
        {"CP1251",
         MessageId::ExportQuestion,
         {"7"},
         "----- \xC2\xEE\xEF\xF0\xEE\xF1 7 -----",
         false},
        {"CP1251",
         MessageId::ResultText,
         {"80", "\xD5\xEE\xF0\xEE\xF8\xEE"},
         "You have:  80%\n\xD5\xEE\xF0\xEE\xF8\xEE",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.codePage) + " " + MessageText(c.id));
        CodePageWords words{TextCodec(c.codePage)};
        EXPECT_EQ(words(c.id, c.args), c.bytes);
        EXPECT_EQ(words.Replaced(), c.replaced);
        // WordLocalIn gives the same bytes in one call, without keeping a flag.
        EXPECT_EQ(WordLocalIn(TextCodec(c.codePage), c.id, c.args), c.bytes);
    }
    // The flag stays set for the whole file once one label lost a letter.
    CodePageWords words{TextCodec("CP1252")};
    words(MessageId::ReportGroup);
    // Date stays English and loses nothing, yet the flag set by the label before it remains.
    words(MessageId::ReportDate);
    EXPECT_TRUE(words.Replaced());
}

} // namespace
} // namespace kvalitor
