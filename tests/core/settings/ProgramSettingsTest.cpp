/*
 * Tests the typed accessors in settings:: that sit on top of SettingsCache. Optional entries map
 * an absent value or the exact word NULL to std::nullopt and return any other text unchanged;
 * setting nullopt or an empty string stores NULL. State flags read true for any text but NULL and
 * store GO or NULL. First is true only for a stored 1 or nothing, and the folder getters return
 * the stored text as is.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/settings/ProgramSettings.h"
#include "core/settings/SettingsBackend.h"
#include "core/settings/SettingsCache.h"

using namespace kvalitor;

namespace {

// The store as a user's settings file holds it; the entries are registered as the program
// registers them, after `store` has been filled.
struct Store {
    MemorySettingsBackend backend;
    // Held as an optional so the cache can be built late, in Register, after a test has written
    // into backend.
    std::optional<SettingsCache> options;

    // Returns the cache by reference; the reference stays valid while the Store lives and Register
    // is not called again, since emplace replaces the cache.
    SettingsCache& Register() {
        options.emplace(backend);
        settings::AddStartEntries(*options);
        options->AddEntry("Start", "First", "1");
        options->AddEntry("Paths", "Report", "");
        settings::AddStateEntries(*options);
        return *options;
    }
};

// One optional-valued entry with its getter, its setter and its fresh default, so every row runs
// through the same cases.
struct OptionalEntry {
    const char* section;
    const char* entry;
    std::optional<std::string> (*get)(const SettingsCache&);
    void (*set)(SettingsCache&, const std::optional<std::string>&);
    const char* fresh; // what registration writes into an empty store
};

// The PrevWindow setter takes a plain string, so its lambda turns nullopt into an empty string.
// The Password lambda only adapts the call to the set signature.
const OptionalEntry optionalEntries[] = {
    {"Start", "Password", settings::AdminPasswordValue,
     [](SettingsCache& o, const std::optional<std::string>& v) {
         settings::SetAdminPasswordValue(o, v);
     },
     "NULL"},
    {"Start", "PrevWindow", settings::PreviousInstanceName,
     [](SettingsCache& o, const std::optional<std::string>& v) {
         settings::SetPreviousInstanceName(o, v.value_or(std::string()));
     },
     "NULL"},
    {"Paths", "Report", settings::ReportFile, settings::SetReportFile, ""},
    {"State", "Exam", settings::AttemptCopy, settings::SetAttemptCopy, "NULL"},
    {"State", "Attempt", settings::AttemptStampText, settings::SetAttemptStampText, "NULL"},
};

struct FlagEntry {
    const char* entry;
    bool (*get)(const SettingsCache&);
    void (*set)(SettingsCache&, bool);
};

const FlagEntry flagEntries[] = {
    {"Document", settings::DocumentUnderWay, settings::SetDocumentUnderWay},
    {"Modify", settings::ModifyUnderWay, settings::SetModifyUnderWay},
};

} // namespace

TEST(ProgramSettings, OptionalEntriesReadTheNoValueWordAsNoneAndAnyOtherTextAsItIs) {
    struct Case {
        std::optional<std::string> stored; // none: the store holds nothing
        std::optional<std::string> read;
    };
    // Only the exact, unpadded word NULL means no value; lower case, none and a leading blank all
    // read back as text.
    const Case cases[] = {
        {std::nullopt, std::nullopt},
        {"NULL", std::nullopt},
        {"/home/ann/Temp/~physics.exm", "/home/ann/Temp/~physics.exm"},
        {"null", "null"}, // the word is exact
        {"none", "none"},
        {" NULL", " NULL"},
    };
    for (const OptionalEntry& e : optionalEntries) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(e.section) + "/" + e.entry + " holding " +
                         c.stored.value_or("nothing"));
            Store s;
            if (c.stored)
                s.backend.Write(e.section, e.entry, *c.stored);
            EXPECT_EQ(e.get(s.Register()), c.read);
            // Registration writes the fresh default only into an empty store. Any stored text,
            // NULL included, stays as it was.
            EXPECT_EQ(s.backend.Read(e.section, e.entry), c.stored.value_or(e.fresh));
        }
    }
}

TEST(ProgramSettings, OptionalEntriesStoreTheValueOrTheNoValueWord) {
    for (const OptionalEntry& e : optionalEntries) {
        SCOPED_TRACE(std::string(e.section) + "/" + e.entry);
        Store s;
        SettingsCache& options = s.Register();
        e.set(options, "/srv/kvalitor/x y.txt");
        EXPECT_EQ(s.backend.Read(e.section, e.entry), "/srv/kvalitor/x y.txt");
        EXPECT_EQ(e.get(options), "/srv/kvalitor/x y.txt");
        if (std::string(e.entry) == "PrevWindow")
            continue; // a running copy always has a name
        // Setting nullopt writes the word NULL rather than removing the entry.
        e.set(options, std::nullopt);
        EXPECT_EQ(s.backend.Read(e.section, e.entry), "NULL");
        EXPECT_EQ(e.get(options), std::nullopt);
        // The store keeps the old value for an empty one: an empty path must not leave the
        // previous file named.
        e.set(options, "/a");
        e.set(options, std::string());
        EXPECT_EQ(s.backend.Read(e.section, e.entry), "NULL");
        EXPECT_EQ(e.get(options), std::nullopt);
    }
}

TEST(ProgramSettings, StateFlagsAreUnderWayForAnyTextButTheNoValueWord) {
    struct Case {
        std::optional<std::string> stored;
        bool underWay;
    };
    // Anything but the exact word NULL, including 0 and lower-case go, counts as under way; an
    // absent value does not.
    const Case cases[] = {
        {std::nullopt, false}, {"NULL", false}, {"GO", true}, {"go", true}, {"0", true},
    };
    for (const FlagEntry& e : flagEntries) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string("State/") + e.entry + " holding " +
                         c.stored.value_or("nothing"));
            Store s;
            if (c.stored)
                s.backend.Write("State", e.entry, *c.stored);
            EXPECT_EQ(e.get(s.Register()), c.underWay);
        }
        Store s;
        SettingsCache& options = s.Register();
        e.set(options, true);
        // True is stored as GO and false as NULL.
        EXPECT_EQ(s.backend.Read("State", e.entry), "GO");
        EXPECT_TRUE(e.get(options));
        e.set(options, false);
        EXPECT_EQ(s.backend.Read("State", e.entry), "NULL");
        EXPECT_FALSE(e.get(options));
    }
}

TEST(ProgramSettings, FirstStartIsOnlyTheStoredOne) {
    struct Case {
        std::optional<std::string> stored;
        bool first;
    };
    // Only an absent value or exactly 1 means a first start; 0 and any other text, such as yes, do
    // not.
    const Case cases[] = {{std::nullopt, true}, {"1", true}, {"0", false}, {"yes", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.value_or("nothing"));
        Store s;
        if (c.stored)
            s.backend.Write("Start", "First", *c.stored);
        EXPECT_EQ(settings::IsFirstStart(s.Register()), c.first);
    }
    Store s;
    SettingsCache& options = s.Register();
    settings::SetFirstStart(options, false);
    // Clearing the flag writes 0.
    EXPECT_EQ(s.backend.Read("Start", "First"), "0");
    EXPECT_FALSE(settings::IsFirstStart(options));
}

TEST(ProgramSettings, MachineWidePasswordIsNoneForTheNoValueWordAndForNothing) {
    // An empty string means no machine-wide value is written at all, because the loop skips it.
    // The hash-like text comes back unchanged.
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"", std::nullopt}, {"NULL", std::nullopt}, {"$argon2id$v=19$x", "$argon2id$v=19$x"}};
    for (const auto& [machineWide, read] : cases) {
        SCOPED_TRACE(machineWide);
        Store s;
        // machineWide is a separate map in the memory backend, keyed by a section and entry pair.
        if (!machineWide.empty())
            s.backend.machineWide[{"Start", "Password"}] = machineWide;
        EXPECT_EQ(settings::MachineWideAdminPasswordValue(s.Register()), read);
    }
}

TEST(ProgramSettings, FoldersAreTheStoredPaths) {
    struct Folder {
        const char* entry;
        std::string (*get)(const SettingsCache&);
    };
    const Folder folders[] = {
        {"Style", settings::StyleFolder},
        {"Temporary files", settings::TemporaryFolder},
        {"Exam", settings::ExamFolder},
        {"Results", settings::ResultsFolder},
    };
    for (const Folder& f : folders) {
        SCOPED_TRACE(f.entry);
        MemorySettingsBackend backend;
        // The stored path ends in the word NULL, yet each getter returns it whole, so folder
        // getters do no no-value mapping. The stored value also outranks the registered /home/ann
        // default.
        backend.Write("Paths", f.entry, "/srv/kvalitor/NULL");
        SettingsCache options(backend);
        options.AddEntry("Paths", f.entry, "/home/ann");
        EXPECT_EQ(f.get(options), "/srv/kvalitor/NULL");
    }
    MemorySettingsBackend backend;
    SettingsCache options(backend);
    options.AddEntry("Start", "DefaultPath", "/home/ann/.local/share/kvalitor");
    // SetDefaultPath writes through to the backend, and DefaultPath reads the new value back.
    settings::SetDefaultPath(options, "/home/bob/.local/share/kvalitor");
    EXPECT_EQ(backend.Read("Start", "DefaultPath"), "/home/bob/.local/share/kvalitor");
    EXPECT_EQ(settings::DefaultPath(options), "/home/bob/.local/share/kvalitor");
}
