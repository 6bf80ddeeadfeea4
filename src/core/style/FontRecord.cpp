/*
 * Setters edit logFont, Rebuild copies it into font (the built description the GUI reads through
 * GetFont), and Reapply hands the record to the target window. Loads go through TakeLoaded or the
 * archive read, which touch only logFont and colour, so GetFont lags behind until a later rebuild.
 * The order in which the writing Serialize stores the fields is exactly the order the reading one
 * expects.
 */
#include "core/style/FontRecord.h"

#include <algorithm>
#include <cstring>

#include "core/format/Archive.h"

namespace kvalitor {

std::string LOGFONT::FaceName() const {
    const auto end = std::find(lfFaceName.begin(), lfFaceName.end(), '\0');
    return std::string(lfFaceName.begin(), end);
}

void LOGFONT::SetFaceName(const std::string& name) {
    // A face name ends at its first terminator; nothing after it is kept.
    const std::size_t length = std::min({name.find('\0'), name.size(), FaceSize - 1});
    // The fill clears any longer earlier name, and copying at most 31 bytes keeps the final byte
    // zero; "Arial" leaves 27 trailing zeros.
    lfFaceName.fill('\0');
    std::memcpy(lfFaceName.data(), name.data(), length);
}

LOGFONT FontRecord::DefaultLogFont() {
    LOGFONT lf;
    lf.lfHeight = DefaultHeight;
    lf.lfWeight = NormalWeight;
    lf.lfCharSet = CyrillicCharSet;
    lf.SetFaceName(DefaultFaceName);
    return lf;
}

// font is declared before logFont, so it is built first from the defaults and logFont then copies
// it.
FontRecord::FontRecord() : font(DefaultLogFont()), logFont(font) {}

void FontRecord::Rebuild() {
    font = logFont;
}

void FontRecord::Reapply() {
    if (targetWindow)
        targetWindow->SetFont(*this);
}

bool FontRecord::SetLogFont(const LOGFONT& description) {
    logFont = description;
    Rebuild();
    return true;
}

bool FontRecord::ApplyTo(FontWindow* window) {
    if (!window)
        return false;
    targetWindow = window;
    window->SetFont(*this);
    return true;
}

void FontRecord::SetHeight(std::int32_t height) {
    logFont.lfHeight = height;
    Rebuild();
    Reapply();
}

void FontRecord::SetBold(int flag) {
    logFont.lfWeight = flag == 1 ? BoldWeight : 0;
    Rebuild();
    Reapply();
}

void FontRecord::SetItalic(std::uint8_t italic) {
    logFont.lfItalic = italic;
    Rebuild();
    Reapply();
}

void FontRecord::SetFaceName(const std::string& name) {
    logFont.SetFaceName(name);
    Rebuild();
    Reapply();
}

// The colour returns to 0, and the target window is kept.
bool FontRecord::ResetToDefaults() {
    logFont = DefaultLogFont();
    colour = 0;
    Rebuild();
    return true;
}

void FontRecord::CopyFrom(const FontRecord& source) {
    // The colour is set after the rebuild; it plays no part in the built description.
    SetLogFont(source.logFont);
    SetColour(source.colour);
}

void FontRecord::TakeLoaded(const FontRecord& loaded) {
    logFont = loaded.logFont;
    colour = loaded.colour;
}

void FontRecord::Serialize(ArchiveWriter& ar) const {
    ar.WriteInt(static_cast<std::int32_t>(colour));
    ar.WriteInt(logFont.lfHeight);
    ar.WriteInt(logFont.lfWidth);
    ar.WriteInt(logFont.lfEscapement);
    ar.WriteInt(logFont.lfOrientation);
    ar.WriteInt(logFont.lfWeight);
    for (std::uint8_t b : {logFont.lfItalic, logFont.lfUnderline, logFont.lfStrikeOut,
                           logFont.lfCharSet, logFont.lfOutPrecision, logFont.lfClipPrecision,
                           logFont.lfQuality, logFont.lfPitchAndFamily})
        ar.WriteByte(b);
    ar.WriteText(logFont.FaceName());
}

void FontRecord::Serialize(ArchiveReader& ar) {
    // The colour and fields go into locals first and are assigned only after the face name is
    // read; a throw part way through never reaches the members.
    const auto readColour = static_cast<COLORREF>(ar.ReadInt());
    LOGFONT lf;
    lf.lfHeight = ar.ReadInt();
    lf.lfWidth = ar.ReadInt();
    lf.lfEscapement = ar.ReadInt();
    lf.lfOrientation = ar.ReadInt();
    lf.lfWeight = ar.ReadInt();
    // The eight bytes are read in the same order the writer lists them.
    for (std::uint8_t* b :
         {&lf.lfItalic, &lf.lfUnderline, &lf.lfStrikeOut, &lf.lfCharSet, &lf.lfOutPrecision,
          &lf.lfClipPrecision, &lf.lfQuality, &lf.lfPitchAndFamily})
        *b = ar.ReadByte();
    lf.SetFaceName(ar.ReadText());
    colour = readColour;
    logFont = lf;
}

} // namespace kvalitor
