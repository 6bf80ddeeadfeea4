/*
 * Tests FontRecord, which holds a LOGFONT description and a colour, keeps a built font, and may be
 * attached to a target window. The setters for bold, height, italic and face change the
 * description, rebuild the font and re-send it to the window. SetLogFont and ResetToDefaults
 * rebuild without re-sending, and SetColour sends nothing. Serialize reads bytes into the
 * description without rebuilding, while CopyFrom rebuilds but keeps its own window. Face names are
 * cut to 31 characters, and a short record throws ArchiveError and leaves the record unchanged.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "StyleFixtures.h"
#include "core/format/Archive.h"
#include "core/style/FontRecord.h"

using namespace kvalitor;
using namespace kvalitor::testing;

namespace {

// Records every font it is given: the built description at that moment.
struct RecordingWindow : FontWindow {
    // Each SetFont call appends the description built at that moment, so later changes to the
    // record do not alter what was recorded.
    std::vector<LOGFONT> shown;
    void SetFont(const FontRecord& font) override { shown.push_back(font.GetFont()); }
};

// Serialized bytes of a record, so whole records can be compared byte for byte.
std::string Bytes(const FontRecord& font) {
    ArchiveWriter ar;
    font.Serialize(ar);
    return ar.Bytes();
}

} // namespace

TEST(Fonts, NewRecordIsTheFortyEightDefaultBytes) {
    FontRecord font;
    const std::string expected = FontRecordBytes({});
    ASSERT_EQ(expected.size(), 48u);
    EXPECT_EQ(Bytes(font), expected);
    EXPECT_EQ(font.GetFont(), font.GetLogFont());
    EXPECT_EQ(font.GetTargetWindow(), nullptr);
}

// Each case starts from a non-default description that was applied to a window once, so both the
// change and any re-send are visible.
TEST(Fonts, SettersChangeTheirFieldRebuildAndReapply) {
    struct Case {
        const char* what;
        std::function<void(FontRecord&)> act;
        std::function<bool(const LOGFONT&)> holds;
        bool reapplies;
    } cases[] = {
        {"SetBold(1)", [](FontRecord& f) { f.SetBold(1); },
         [](const LOGFONT& l) { return l.lfWeight == 700; }, true},
        {"SetBold(0)", [](FontRecord& f) { f.SetBold(0); },
         [](const LOGFONT& l) { return l.lfWeight == 0; }, true},
        {"SetBold(2)", [](FontRecord& f) { f.SetBold(2); },
         [](const LOGFONT& l) { return l.lfWeight == 0; }, true},
        {"SetHeight", [](FontRecord& f) { f.SetHeight(-30); },
         [](const LOGFONT& l) { return l.lfHeight == -30; }, true},
        {"SetItalic", [](FontRecord& f) { f.SetItalic(1); },
         [](const LOGFONT& l) { return l.lfItalic == 1; }, true},
        {"SetFaceName", [](FontRecord& f) { f.SetFaceName("Arial"); },
         [](const LOGFONT& l) { return l.FaceName() == "Arial"; }, true},
        {"SetLogFont",
         [](FontRecord& f) {
             LOGFONT l = f.GetLogFont();
             l.lfUnderline = 1;
             f.SetLogFont(l);
         },
         [](const LOGFONT& l) { return l.lfUnderline == 1; }, false},
        {"ResetToDefaults", [](FontRecord& f) { f.ResetToDefaults(); },
         [](const LOGFONT& l) { return l == FontRecord::DefaultLogFont(); }, false},
    };
    // Height -50, weight 100 and face Start differ from every value a case sets, so a check can
    // pass only after the change.
    LOGFONT start = FontRecord::DefaultLogFont();
    start.lfHeight = -50;
    start.lfWeight = 100;
    start.SetFaceName("Start");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FontRecord font;
        font.SetLogFont(start);
        RecordingWindow window;
        // Attaching sends the font once, so shown starts at one entry.
        ASSERT_TRUE(font.ApplyTo(&window));
        ASSERT_EQ(window.shown.size(), 1u);
        c.act(font);
        EXPECT_TRUE(c.holds(font.GetLogFont()));
        EXPECT_EQ(font.GetFont(), font.GetLogFont()); // rebuilt
        // Single-field setters re-send the font; SetLogFont and ResetToDefaults rebuild without
        // re-sending.
        EXPECT_EQ(window.shown.size(), c.reapplies ? 2u : 1u);
        if (c.reapplies) {
            EXPECT_TRUE(c.holds(window.shown.back()));
        }
    }
}

TEST(Fonts, ResetGivesNormalWeightAndBlackAgain) {
    FontRecord font;
    // SetBold(0) sets weight 0, not 400; only ResetToDefaults brings back weight 400 and colour 0.
    font.SetBold(1);
    font.SetBold(0);
    EXPECT_EQ(font.GetLogFont().lfWeight, 0);
    font.SetColour(0x00FF00);
    font.ResetToDefaults();
    EXPECT_EQ(font.GetLogFont().lfWeight, 400);
    EXPECT_EQ(font.GetColour(), 0u);
}

TEST(Fonts, ApplyToNoneKeepsTheEarlierWindowAndColourNeverReapplies) {
    FontRecord font;
    RecordingWindow first;
    font.SetHeight(-20); // no window yet: nothing is sent
    // ApplyTo(nullptr) returns false and attaches nothing.
    EXPECT_FALSE(font.ApplyTo(nullptr));
    EXPECT_EQ(font.GetTargetWindow(), nullptr);

    ASSERT_TRUE(font.ApplyTo(&first));
    // A null window after a real one returns false and keeps the first window attached.
    EXPECT_FALSE(font.ApplyTo(nullptr));
    EXPECT_EQ(font.GetTargetWindow(), &first);
    font.SetItalic(1);
    ASSERT_EQ(first.shown.size(), 2u);
    EXPECT_EQ(first.shown[0].lfHeight, -20);
    EXPECT_EQ(first.shown[1].lfItalic, 1);

    // SetColour changes only the stored colour and sends nothing to the window.
    font.SetColour(0x0000FF);
    EXPECT_EQ(first.shown.size(), 2u);
    EXPECT_EQ(font.GetColour(), 0x0000FFu);
}

TEST(Fonts, LoadTakesTheBytesWithoutRebuildingUntilCopied) {
    FontRecord source;
    source.SetColour(0x00102030);
    source.SetHeight(-16);
    source.SetBold(1);
    source.SetItalic(1);
    source.SetFaceName("Courier New");
    // Every remaining LOGFONT field gets a non-default value, so the round trip shows that each
    // one is serialized.
    LOGFONT odd = source.GetLogFont();
    odd.lfWidth = 7;
    odd.lfEscapement = -900;
    odd.lfOrientation = 900;
    odd.lfUnderline = 1;
    odd.lfStrikeOut = 1;
    odd.lfCharSet = 0;
    odd.lfOutPrecision = 3;
    odd.lfClipPrecision = 2;
    odd.lfQuality = 5;
    odd.lfPitchAndFamily = 0x22;
    source.SetLogFont(odd);
    const std::string bytes = Bytes(source);

    FontRecord loaded;
    RecordingWindow window;
    // Attached before reading, so any re-send during Serialize would show up in window.shown.
    loaded.ApplyTo(&window);
    ArchiveReader ar(bytes);
    loaded.Serialize(ar);
    EXPECT_TRUE(ar.AtEnd());
    EXPECT_EQ(loaded.GetLogFont(), odd);
    EXPECT_EQ(loaded.GetColour(), 0x00102030u);
    EXPECT_EQ(loaded.GetFont(), FontRecord::DefaultLogFont()); // the font object is the old one
    EXPECT_EQ(window.shown.size(), 1u);                        // and nothing was re-applied
    EXPECT_EQ(Bytes(loaded), bytes);

    FontRecord copy;
    RecordingWindow other;
    copy.ApplyTo(&other);
    // Unlike Serialize, CopyFrom rebuilds, so GetFont now matches the loaded description.
    copy.CopyFrom(loaded);
    EXPECT_EQ(copy.GetFont(), odd);
    EXPECT_EQ(copy.GetColour(), 0x00102030u);
    EXPECT_EQ(copy.GetTargetWindow(), &other); // the window is never copied
}

TEST(Fonts, FaceNamesLongerThanThirtyOneCharactersAreCut) {
    const std::string longName(300, 'F'); // also needs the three-byte length prefix
    struct Case {
        std::string stored;
        std::string kept;
    } cases[] = {
        {"", ""},
        {std::string(31, 'a'), std::string(31, 'a')},
        {std::string(32, 'b'), std::string(31, 'b')},
        {longName, std::string(31, 'F')},
        {std::string("Ari\0al", 6), "Ari"}, // the face ends at its terminator
    };
    // Each case's name is written with WriteText in place of the empty one, so the reader sees
    // exactly that stored face.
    for (const Case& c : cases) {
        FontBytes f;
        f.face = "";
        std::string bytes = FontRecordBytes(f);
        bytes.pop_back(); // the empty name's length byte
        ArchiveWriter name;
        name.WriteText(c.stored);
        bytes += name.Bytes();

        FontRecord font;
        ArchiveReader ar(bytes);
        font.Serialize(ar);
        EXPECT_TRUE(ar.AtEnd());
        // A face of up to 31 characters is kept, a longer one is cut to 31, and an embedded
        // terminator ends the name early.
        EXPECT_EQ(font.GetFaceName(), c.kept) << c.stored.size();

        FontRecord set;
        set.SetFaceName(c.stored);
        EXPECT_EQ(set.GetFaceName(), c.kept);
        FontRecord plain; // nothing of the cut part stays behind the terminator
        plain.SetFaceName(c.kept);
        EXPECT_EQ(font.GetLogFont(), plain.GetLogFont());
        EXPECT_EQ(set.GetLogFont(), plain.GetLogFont());
        // From offset 32 on, the serialized record must equal the short-text form of the kept
        // name, so only the cut name is written.
        EXPECT_EQ(Bytes(set).substr(32), ShortText(c.kept));
    }
}

TEST(Fonts, ShortRecordThrowsAndLeavesTheRecordAlone) {
    const std::string bytes = FontRecordBytes({0x00ABCDEF, -40, 700, 1, "Arial"});
    // Every prefix shorter than the full record, from 0 bytes up, must throw.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        FontRecord font;
        ArchiveReader ar(std::string_view(bytes).substr(0, n));
        EXPECT_THROW(font.Serialize(ar), ArchiveError) << n;
        // Nothing read before the throw is kept: the description and colour stay at their
        // defaults.
        EXPECT_EQ(font.GetLogFont(), FontRecord::DefaultLogFont()) << n;
        EXPECT_EQ(font.GetColour(), 0u) << n;
    }
}
