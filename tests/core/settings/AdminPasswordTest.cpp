/*
 * Tests how the admin password in Start/Password is kept. Setting text stores a salted Argon2id
 * hash string and never the text itself, while setting empty text stores the no-value word NULL. A
 * match check compares typed text against the stored value without rewriting a hash. An older
 * scrambled value is accepted once and then replaced by a fresh hash in the backend.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/format/Scramble.h"
#include "core/settings/AdminPassword.h"
#include "core/settings/SettingsBackend.h"
#include "core/settings/SettingsCache.h"

using namespace kvalitor;

namespace {

// Registers Start/Password with the default NULL over an empty memory backend, so each test begins
// with no password. The backend is declared before the cache so it already exists when options is
// built from it. Held reads the raw backend value, not the cache.
struct Store {
    Store() : options(backend) { options.AddEntry("Start", "Password", "NULL"); }
    std::string Held() const { return backend.Read("Start", "Password"); }
    MemorySettingsBackend backend;
    SettingsCache options;
};

} // namespace

TEST(AdminPassword, IsKeptAsASaltedHashThatOnlyTheSameTextMatches) {
    Store s;
    ASSERT_TRUE(SetAdminPassword(s.options, "Secret"));
    const std::string first = s.Held();
    // rfind with position 0 is a starts-with test: it returns 0 only when the stored string begins
    // with the prefix.
    EXPECT_EQ(first.rfind("$argon2id$", 0), 0u) << first;
    EXPECT_EQ(first.find("Secret"), std::string::npos);
    EXPECT_EQ(s.options.GetValue("Start", "Password"), first);
    EXPECT_TRUE(HasAdminPassword(s.options));

    // A different letter case, a trailing blank, the empty text and the literal no-value word must
    // all fail against the hash of Secret.
    const struct {
        const char* typed;
        bool matches;
    } cases[] = {
        {"Secret", true}, {"secret", false}, {"Secret ", false}, {"", false}, {"NULL", false}};
    for (const auto& c : cases)
        EXPECT_EQ(AdminPasswordMatches(s.options, c.typed), c.matches) << c.typed;
    EXPECT_EQ(s.Held(), first); // checking never rewrites a hash

    ASSERT_TRUE(SetAdminPassword(s.options, "Secret"));
    EXPECT_NE(s.Held(), first); // a new salt each time
}

TEST(AdminPassword, EmptyTextMeansNoPassword) {
    Store s;
    EXPECT_FALSE(HasAdminPassword(s.options));
    EXPECT_TRUE(AdminPasswordMatches(s.options, ""));
    EXPECT_FALSE(AdminPasswordMatches(s.options, "anything"));

    ASSERT_TRUE(SetAdminPassword(s.options, "x"));
    ASSERT_TRUE(SetAdminPassword(s.options, ""));
    EXPECT_EQ(s.Held(), "NULL");
    EXPECT_FALSE(HasAdminPassword(s.options));
    EXPECT_TRUE(AdminPasswordMatches(s.options, ""));
}

TEST(AdminPassword, OlderScrambledValueIsAcceptedOnceThenReplacedByAHash) {
    MemorySettingsBackend backend;
    const std::string typed = "P\xE0ss\xFF"; // code-page bytes, one of them 0xFF
    backend.Write("Start", "Password", Scramble(typed));
    SettingsCache options(backend);
    options.AddEntry("Start", "Password", "NULL");
    EXPECT_TRUE(HasAdminPassword(options));

    EXPECT_FALSE(AdminPasswordMatches(options, "p\xE0ss\xFF"));
    EXPECT_FALSE(AdminPasswordMatches(options, ""));
    EXPECT_EQ(backend.Read("Start", "Password"), Scramble(typed)); // a failed check keeps it

    // A correct match on the scrambled form both succeeds and writes an Argon2id hash in its
    // place, as the next read shows.
    EXPECT_TRUE(AdminPasswordMatches(options, typed));
    const std::string hash = backend.Read("Start", "Password");
    EXPECT_EQ(hash.rfind("$argon2id$", 0), 0u);
    EXPECT_TRUE(AdminPasswordMatches(options, typed));
    EXPECT_FALSE(AdminPasswordMatches(options, Scramble(typed))); // the old form is gone
    EXPECT_EQ(backend.Read("Start", "Password"), hash);
}
