/*
 * Keeps the description the setters edit (logFont), the copy it was last built from (font), a
 * colour and the window it was last applied to. Each setter changes logFont, copies it into font
 * and gives the record to that window again. SetLogFont, ResetToDefaults and CopyFrom rebuild
 * without re-applying, while TakeLoaded and the archive read change only logFont and colour. Both
 * Serialize methods handle colour, five ints, eight bytes and the face name in one fixed order.
 */
#include "core/style/CFonts.h"

#include <algorithm>
#include <cstring>

#include "core/format/CArchive.h"

namespace kvalitor {

std::string LOGFONT::FaceName() const {
    // When the array holds no terminator, all 32 bytes are taken.
    const auto end = std::find(lfFaceName.begin(), lfFaceName.end(), '\0');
    return std::string(lfFaceName.begin(), end);
}

void LOGFONT::SetFaceName(const std::string& name) {
    // A face name ends at its first terminator; nothing after it is kept.
    const std::size_t length = std::min({name.find('\0'), name.size(), FaceSize - 1});
    // Clearing first leaves no tail of a longer earlier name, and since at most 31 bytes are
    // copied the last byte stays a terminator; "Arial" fills 5 bytes followed by 27 zeros.
    lfFaceName.fill('\0');
    std::memcpy(lfFaceName.data(), name.data(), length);
}

LOGFONT CFonts::DefaultLogFont() {
    LOGFONT lf;
    lf.lfHeight = DefaultHeight;
    lf.lfWeight = NormalWeight;
    lf.lfCharSet = CyrillicCharSet;
    lf.SetFaceName(DefaultFaceName);
    return lf;
}

CFonts::CFonts() : font(DefaultLogFont()), logFont(font) {}

void CFonts::Rebuild() {
    font = logFont;
}

void CFonts::Reapply() {
    if (targetWindow)
        targetWindow->SetFont(*this);
}

bool CFonts::SetLogFont(const LOGFONT& description) {
    logFont = description;
    Rebuild();
    return true;
}

bool CFonts::ApplyTo(FontWindow* window) {
    if (!window)
        return false;
    targetWindow = window;
    window->SetFont(*this);
    return true;
}

void CFonts::SetHeight(std::int32_t height) {
    logFont.lfHeight = height;
    Rebuild();
    Reapply();
}

// Only a flag of 1 gives BoldWeight; any other flag writes weight 0.
void CFonts::SetBold(int flag) {
    logFont.lfWeight = flag == 1 ? BoldWeight : 0;
    Rebuild();
    Reapply();
}

void CFonts::SetItalic(std::uint8_t italic) {
    logFont.lfItalic = italic;
    Rebuild();
    Reapply();
}

void CFonts::SetFaceName(const std::string& name) {
    logFont.SetFaceName(name);
    Rebuild();
    Reapply();
}

// The target window is kept, but it is not given the defaults.
bool CFonts::ResetToDefaults() {
    logFont = DefaultLogFont();
    colour = 0;
    Rebuild();
    return true;
}

void CFonts::CopyFrom(const CFonts& source) {
    SetLogFont(source.logFont);
    SetColour(source.colour);
}

void CFonts::TakeLoaded(const CFonts& loaded) {
    logFont = loaded.logFont;
    colour = loaded.colour;
}

void CFonts::Serialize(CArchiveWriter& ar) const {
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

void CFonts::Serialize(CArchiveReader& ar) {
    // Every field is read into locals and assigned only at the end, so a read that throws leaves
    // the colour and the description as they were.
    const auto readColour = static_cast<COLORREF>(ar.ReadInt());
    LOGFONT lf;
    lf.lfHeight = ar.ReadInt();
    lf.lfWidth = ar.ReadInt();
    lf.lfEscapement = ar.ReadInt();
    lf.lfOrientation = ar.ReadInt();
    lf.lfWeight = ar.ReadInt();
    for (std::uint8_t* b :
         {&lf.lfItalic, &lf.lfUnderline, &lf.lfStrikeOut, &lf.lfCharSet, &lf.lfOutPrecision,
          &lf.lfClipPrecision, &lf.lfQuality, &lf.lfPitchAndFamily})
        *b = ar.ReadByte();
    lf.SetFaceName(ar.ReadText());
    colour = readColour;
    logFont = lf;
}

} // namespace kvalitor
