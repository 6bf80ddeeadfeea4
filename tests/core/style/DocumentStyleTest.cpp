#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StyleFixtures.h"
#include "core/format/Archive.h"
#include "core/model/ExamDocument.h"
#include "core/settings/SettingsBackend.h"
#include "core/settings/SettingsCache.h"
#include "fakes/FakeClock.h"
#include "fakes/ScriptedShell.h"

using namespace kvalitor;
using namespace kvalitor::testing;

namespace {

class DocumentStyle : public ::testing::Test {
protected:
    DocumentStyle() : options(store) {
        options.AddEntry("Paths", "Style", dir.path);
        options.AddEntry("Style", "Style", "Empty");
        options.AddEntry("State", "Document", "NULL");
        options.AddEntry("State", "Modify", "NULL");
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

    int Height(ExamDocument& doc) { return doc.GetStyle().messageFont.GetLogFont().lfHeight; }

    // Something other than the defaults, so a reset shows.
    void Disturb(ExamDocument& doc) {
        doc.GetStyle().messageFont.SetHeight(-99);
        doc.GetStyle().SetNameFromPath("/x/Old.stl");
    }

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
    for (const auto& c : cases) {
        SCOPED_TRACE(c.requested);
        options.SetValue("Style", "Style", c.defaultStyle);
        ExamDocument doc(options, shell, clock);
        Disturb(doc);
        doc.styleName = "Kept";
        doc.ApplyStyle(c.requested);
        EXPECT_EQ(Height(doc), c.height);
        EXPECT_EQ(doc.GetStyle().GetStyleName(), c.name);
        EXPECT_EQ(doc.styleName, "Kept");
        EXPECT_FALSE(doc.IsModified());
        EXPECT_EQ(options.GetValue("Style", "Style"), c.defaultStyle);
    }
    EXPECT_TRUE(shell.messages.empty());
}

TEST_F(DocumentStyle, MissingStyleFallsBackToTheDefaultStyle) {
    options.SetValue("Style", "Style", "Green");
    ExamDocument doc(options, shell, clock);
    doc.styleName = "";
    doc.ApplyStyle("Gone");
    EXPECT_EQ(Height(doc), -32);
    EXPECT_EQ(doc.GetStyle().GetStyleName(), "Green");
    EXPECT_EQ(doc.styleName, "Empty");
    EXPECT_EQ(shell.MessageTexts(),
              (std::vector<std::string>{NotFound("Gone"),
                                        "Style Empty didn't find or Error open file."}));
    EXPECT_EQ(options.GetValue("Style", "Style"), "Green");
}

TEST_F(DocumentStyle, MissingDefaultStyleResetsAndBecomesEmpty) {
    options.SetValue("Style", "Style", "Lost");
    ExamDocument doc(options, shell, clock);
    Disturb(doc);
    doc.styleName = "Gone";
    doc.ApplyStyle("Gone");
    EXPECT_EQ(Height(doc), -24);
    EXPECT_EQ(doc.GetStyle().GetStyleName(), "Empty");
    EXPECT_EQ(options.GetValue("Style", "Style"), "Empty");
    EXPECT_EQ(store.Read("Style", "Style"), "Empty");
    EXPECT_EQ(shell.MessageTexts(),
              (std::vector<std::string>{
                  NotFound("Gone"), "Style Gone didn't find or Error open file.", NotFound("Lost"),
                  "Options: Default style was automatic change."}));
}

TEST_F(DocumentStyle, MissingStyleWithTheEmptyDefaultTakesTheDefaultsQuietly) {
    ExamDocument doc(options, shell, clock);
    Disturb(doc);
    doc.styleName = "Gone";
    doc.ApplyStyle("Gone");
    EXPECT_EQ(Height(doc), -24);
    EXPECT_EQ(doc.GetStyle().GetStyleName(), "Empty");
    EXPECT_EQ(
        shell.MessageTexts(),
        (std::vector<std::string>{NotFound("Gone"), "Style Gone didn't find or Error open file."}));
}

TEST_F(DocumentStyle, SetStyleNameTakesTheCurrentStylesNameWhenNoneIsGiven) {
    ExamDocument doc(options, shell, clock);
    doc.GetStyle().SetNameFromPath("/s/Blue.stl");
    doc.SetStyleName("Named");
    EXPECT_EQ(doc.styleName, "Named");
    doc.SetModifiedFlag(false);
    doc.SetStyleName();
    EXPECT_EQ(doc.styleName, "Blue");
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(shell.events, (std::vector<std::string>{"refresh", "refresh"}));
}
