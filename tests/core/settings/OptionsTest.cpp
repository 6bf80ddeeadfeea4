/*
 * Checks the registration and access rules of SettingsCache over a memory backend. AddEntry keeps
 * a stored non-empty value and writes the default only over an empty one, and a second AddEntry of
 * the same name returns false. Unknown section or entry names read as none and refuse SetValue,
 * and an empty SetValue rewrites the cached value to the store. Through a SettingsListView, a
 * section fills a list by column and stores column 2 back into its values.
 */
#include <gtest/gtest.h>

#include "core/settings/SettingsBackend.h"
#include "core/settings/SettingsCache.h"

using namespace kvalitor;

TEST(Options, RegisteringWritesTheDefaultOnlyWhenTheStoredValueIsEmpty) {
    MemorySettingsBackend store;
    store.Write("Paths", "Exam", "/data/exams");
    SettingsCache options(store);
    // AddEntry returns true on a first registration whether or not the stored value wins over the
    // default.
    EXPECT_TRUE(options.AddEntry("Paths", "Exam", "/cur/Exam"));
    EXPECT_TRUE(options.AddEntry("Paths", "Report", ""));
    EXPECT_TRUE(options.AddEntry("State", "Exam", "NULL"));
    EXPECT_EQ(options.GetValue("Paths", "Exam"), "/data/exams");
    EXPECT_EQ(options.GetValue("State", "Exam"), "NULL");
    EXPECT_EQ(store.Read("State", "Exam"), "NULL");
    EXPECT_EQ(options.GetValue("Paths", "Report"), "");
}

TEST(Options, SecondRegistrationKeepsTheFirstValue) {
    MemorySettingsBackend store;
    SettingsCache options(store);
    EXPECT_TRUE(options.AddEntry("Start", "First", "1"));
    EXPECT_TRUE(options.SetValue("Start", "First", "0"));
    // Re-registering returns false and writes nothing, so the 0 set in between survives the
    // default 1.
    EXPECT_FALSE(options.AddEntry("Start", "First", "1"));
    EXPECT_EQ(options.GetValue("Start", "First"), "0");
}

TEST(Options, UnknownNamesReadAsNoneAndCannotBeSet) {
    MemorySettingsBackend store;
    SettingsCache options(store);
    options.AddEntry("Paths", "Exam", "/x");
    EXPECT_EQ(options.GetValue("paths", "Exam"), "none"); // names are case-sensitive
    EXPECT_EQ(options.GetValue("Paths", "exam"), "none");
    EXPECT_FALSE(options.SetValue("Nope", "Exam", "v"));
    EXPECT_FALSE(options.SetValue("Paths", "Nope", "v"));
    // A refused set must not create the entry in the backend, which reads an empty string for it.
    EXPECT_EQ(store.Read("Paths", "Nope"), "");
}

TEST(Options, EmptySetKeepsAndRewritesTheOldValue) {
    MemorySettingsBackend store;
    SettingsCache options(store);
    options.AddEntry("Paths", "Exam", "/old");
    // The backend changes without the cache knowing. An empty set then falls back to the cached
    // /old and writes it over the outside change.
    store.Write("Paths", "Exam", "changed behind our back");
    EXPECT_TRUE(options.SetValue("Paths", "Exam", ""));
    EXPECT_EQ(options.GetValue("Paths", "Exam"), "/old");
    EXPECT_EQ(store.Read("Paths", "Exam"), "/old");
}

namespace {
// A list view backed by a vector, so the test can read what FillList appended and hand prepared
// lines to StoreFromList.
struct Lines : SettingsListView {
    std::vector<std::string> lines;
    void AppendLine(const std::string& t) override { lines.push_back(t); }
    int LineCount() const override { return static_cast<int>(lines.size()); }
    std::string LineText(int i) const override { return lines[static_cast<size_t>(i)]; }
};
} // namespace

TEST(Options, ListFillsByColumnAndStoresValuesBack) {
    MemorySettingsBackend store;
    SettingsCache options(store);
    options.AddEntry("Paths", "Style", "/s");
    options.AddEntry("Paths", "Exam", "/e");
    SettingEntries* paths = options.FindSection("Paths");
    ASSERT_NE(paths, nullptr);
    Lines entries, values, odd;
    paths->FillList(entries, 1);
    paths->FillList(values, 2);
    // Column 1 gives entry names, column 2 gives values, and any other column gives the section
    // name once per entry.
    paths->FillList(odd, 7);
    EXPECT_EQ(entries.lines, (std::vector<std::string>{"Style", "Exam"}));
    EXPECT_EQ(values.lines, (std::vector<std::string>{"/s", "/e"}));
    EXPECT_EQ(odd.lines, (std::vector<std::string>{"Paths", "Paths"}));
    // The empty second line leaves Exam at /e, because an empty set keeps the old value.
    values.lines = {"/s2", ""};
    paths->StoreFromList(values, 1); // only column 2 stores
    EXPECT_EQ(options.GetValue("Paths", "Style"), "/s");
    paths->StoreFromList(values, 2);
    EXPECT_EQ(options.GetValue("Paths", "Style"), "/s2");
    EXPECT_EQ(options.GetValue("Paths", "Exam"), "/e");
    // An index past the two registered entries reads as none.
    EXPECT_EQ(paths->GetEntryName(5), "none");
}
