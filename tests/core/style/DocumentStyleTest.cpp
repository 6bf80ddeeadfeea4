/*
 * Exercises Session::ApplyStyle and SetStyleName against style files written into a scratch
 * folder, with styles told apart by the height of their message font. ApplyStyle loads the
 * requested style and treats an empty request or Empty as the default style named in Style/Style.
 * When the requested file is missing it falls back to that default. If the default is missing too,
 * it resets to the built-in style and rewrites the default to Empty. Messages go through the
 * scripted shell.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StyleFixtures.h"
#include "core/format/Archive.h"
#include "core/model/ExamDocument.h"
#include "core/session/Session.h"
#include "core/settings/SettingsBackend.h"
#include "core/settings/SettingsCache.h"
#include "fakes/FakeClock.h"
#include "fakes/ScriptedShell.h"

using namespace kvalitor;
using namespace kvalitor::testing;

namespace {

class DocumentStyle : public ::testing::Test {
protected:
    // store is declared before options, so it exists when options is built from it; dir precedes
    // both and supplies the Style path.
    DocumentStyle() : options(store) {
        options.AddEntry("Paths", "Style", dir.path);
        options.AddEntry("Style", "Style", "Empty");
        options.AddEntry("State", "Document", "NULL");
        options.AddEntry("State", "Modify", "NULL");
        // Blue and Green differ only in message font height, -31 and -32. The tests expect -24 for
        // the built-in style.
        WriteStyle("Blue", -31);
        WriteStyle("Green", -32);
    }

    // Styles told apart by the height of their message font.
    void WriteStyle(const std::string& name, int height) {
        Style style;
        style.messageFont.SetHeight(height);
        ArchiveWriter ar;
        style.Serialize(ar);
        WriteBytes(dir.path + "/" + name + ".stl", ar.Bytes());
    }

    int Height(Session& session) { return session.GetStyle().messageFont.GetLogFont().lfHeight; }

    // Something other than the defaults, so a reset shows.
    void Disturb(Session& session) {
        session.GetStyle().messageFont.SetHeight(-99);
        // Sets a name and height that no case expects, so a check passes only if ApplyStyle
        // replaced them.
        session.GetStyle().SetNameFromPath("/x/Old.stl");
    }

    // The first message text ApplyStyle reports for a missing style file.
    std::string NotFound(const std::string& name) {
        return dir.path + "/" + name + ".stl was not found.";
    }

    ScratchDir dir;
    MemorySettingsBackend store;
    SettingsCache options;
    fakes::ScriptedShell shell;
    fakes::FakeClock clock;
};

} // namespace

TEST_F(DocumentStyle, FoundStylesAndEmptyApplyWithoutMessages) {
    const struct {
        const char* requested;
        const char* defaultStyle;
        int height;
        const char* name;
    } cases[] = {
        {"Blue", "Green", -31, "Blue"},   {"", "Green", -32, "Green"},
        {"Empty", "Green", -32, "Green"}, // "Empty" asks for the default style
        {"Empty", "Empty", -24, "Empty"}, // the defaults, no file read
        {"", "Empty", -24, "Empty"},      {"Green.stl", "Empty", -32, "Green"},
    };
    // Each case builds a new Session after setting the default style. A request with the .stl
    // extension finds the same file as the bare name.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.requested);
        options.SetValue("Style", "Style", c.defaultStyle);
        Session session(options, shell, clock);
        ExamDocument& doc = session.Doc();
        Disturb(session);
        doc.styleName = "Kept";
        session.ApplyStyle(c.requested);
        EXPECT_EQ(Height(session), c.height);
        EXPECT_EQ(session.GetStyle().GetStyleName(), c.name);
        // A style that loads leaves the document's style name and modified flag untouched and
        // never changes the stored default.
        EXPECT_EQ(doc.styleName, "Kept");
        EXPECT_FALSE(doc.IsModified());
        EXPECT_EQ(options.GetValue("Style", "Style"), c.defaultStyle);
    }
    EXPECT_TRUE(shell.messages.empty());
}

TEST_F(DocumentStyle, MissingStyleFallsBackToTheDefaultStyle) {
    options.SetValue("Style", "Style", "Green");
    Session session(options, shell, clock);
    ExamDocument& doc = session.Doc();
    doc.styleName = "";
    session.ApplyStyle("Gone");
    EXPECT_EQ(Height(session), -32);
    EXPECT_EQ(session.GetStyle().GetStyleName(), "Green");
    // After falling back to Green, the document's style name reads Empty.
    EXPECT_EQ(doc.styleName, "Empty");
    EXPECT_EQ(shell.MessageTexts(),
              (std::vector<std::string>{NotFound("Gone"),
                                        "Style Empty didn't find or Error open file."}));
    EXPECT_EQ(options.GetValue("Style", "Style"), "Green");
}

TEST_F(DocumentStyle, MissingDefaultStyleResetsAndBecomesEmpty) {
    options.SetValue("Style", "Style", "Lost");
    Session session(options, shell, clock);
    ExamDocument& doc = session.Doc();
    Disturb(session);
    doc.styleName = "Gone";
    session.ApplyStyle("Gone");
    EXPECT_EQ(Height(session), -24);
    EXPECT_EQ(session.GetStyle().GetStyleName(), "Empty");
    // With both files missing, the default itself becomes Empty in the cache and through to the
    // store, and two more messages report it.
    EXPECT_EQ(options.GetValue("Style", "Style"), "Empty");
    EXPECT_EQ(store.Read("Style", "Style"), "Empty");
    EXPECT_EQ(shell.MessageTexts(),
              (std::vector<std::string>{
                  NotFound("Gone"), "Style Gone didn't find or Error open file.", NotFound("Lost"),
                  "Options: Default style was automatic change."}));
}

// With the default already Empty, no second file lookup happens, so only the two messages about
// Gone appear.
TEST_F(DocumentStyle, MissingStyleWithTheEmptyDefaultTakesTheDefaultsQuietly) {
    Session session(options, shell, clock);
    ExamDocument& doc = session.Doc();
    Disturb(session);
    doc.styleName = "Gone";
    session.ApplyStyle("Gone");
    EXPECT_EQ(Height(session), -24);
    EXPECT_EQ(session.GetStyle().GetStyleName(), "Empty");
    EXPECT_EQ(
        shell.MessageTexts(),
        (std::vector<std::string>{NotFound("Gone"), "Style Gone didn't find or Error open file."}));
}

TEST_F(DocumentStyle, SetStyleNameTakesTheCurrentStylesNameWhenNoneIsGiven) {
    Session session(options, shell, clock);
    ExamDocument& doc = session.Doc();
    session.GetStyle().SetNameFromPath("/s/Blue.stl");
    session.SetStyleName("Named");
    EXPECT_EQ(doc.styleName, "Named");
    doc.SetModifiedFlag(false);
    // Without a name, SetStyleName takes the current style's name, Blue from /s/Blue.stl, and
    // marks the document modified. Each call asks the shell to refresh.
    session.SetStyleName();
    EXPECT_EQ(doc.styleName, "Blue");
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(shell.events, (std::vector<std::string>{"refresh", "refresh"}));
}
