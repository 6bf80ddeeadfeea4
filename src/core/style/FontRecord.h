// The font record: a logical-font description and a text colour, with the window the font was
// last given to. Core keeps the description and its bytes; the GUI builds the real font object
// from the description last "built" and shows it in the window it attaches.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace kvalitor {

class ArchiveReader;
class ArchiveWriter;

// A colour as 0x00BBGGRR.
using COLORREF = std::uint32_t;

// The logical-font description, field for field.
struct LOGFONT {
    static constexpr std::size_t FaceSize = 32; // 31 characters and the terminator

    std::int32_t lfHeight = 0;
    std::int32_t lfWidth = 0;
    std::int32_t lfEscapement = 0;
    std::int32_t lfOrientation = 0;
    std::int32_t lfWeight = 0;
    std::uint8_t lfItalic = 0;
    std::uint8_t lfUnderline = 0;
    std::uint8_t lfStrikeOut = 0;
    std::uint8_t lfCharSet = 0;
    std::uint8_t lfOutPrecision = 0;
    std::uint8_t lfClipPrecision = 0;
    std::uint8_t lfQuality = 0;
    std::uint8_t lfPitchAndFamily = 0;
    std::array<char, FaceSize> lfFaceName{};

    // The face name up to its terminator.
    std::string FaceName() const;
    // Copies `name` up to its first terminator, at most 31 bytes (a longer name is cut), and
    // clears the rest.
    void SetFaceName(const std::string& name);

    friend bool operator==(const LOGFONT&, const LOGFONT&) = default;
};

class FontRecord;

// A window a font record can be given to (a label, an answer row, the sample of the style
// dialog). The GUI implements it; the record gives the font again after every change.
class FontWindow {
public:
    virtual ~FontWindow() = default;
    // Show `font` (its built description, GetFont()) and redraw.
    virtual void SetFont(const FontRecord& font) = 0;
};

class FontRecord {
public:
    static constexpr std::int32_t DefaultHeight = -12;
    static constexpr std::int32_t NormalWeight = 400;
    static constexpr std::int32_t BoldWeight = 700;
    static constexpr std::uint8_t CyrillicCharSet = 204;
    static constexpr const char* DefaultFaceName = "Times New Roman";

    // The defaults, built; no window.
    FontRecord();
    // A record never shares its window: copy with CopyFrom.
    FontRecord(const FontRecord&) = delete;
    FontRecord& operator=(const FontRecord&) = delete;

    // Copies the description and rebuilds; does not re-apply and keeps the colour.
    bool SetLogFont(const LOGFONT& description);
    // None: false, the earlier window stays. Otherwise that window is the target from now on
    // and is given the font.
    bool ApplyTo(FontWindow* window);
    void SetHeight(std::int32_t height);
    // 1: weight 700; anything else: weight 0 (not 400).
    void SetBold(int flag);
    void SetItalic(std::uint8_t italic);
    void SetFaceName(const std::string& name);
    std::string GetFaceName() const { return logFont.FaceName(); }
    // Nothing is rebuilt or re-applied: the owner repaints.
    void SetColour(COLORREF value) { colour = value; }
    COLORREF GetColour() const { return colour; }
    const LOGFONT& GetLogFont() const { return logFont; }
    // The description the font object was last built from. A load changes the description but
    // not this, until SetLogFont or a setter rebuilds.
    const LOGFONT& GetFont() const { return font; }
    FontWindow* GetTargetWindow() const { return targetWindow; }
    // The defaults, rebuilt; not re-applied.
    bool ResetToDefaults();
    // What owners do to copy a record: the description (rebuilt) and the colour, not the window.
    void CopyFrom(const FontRecord& source);
    // Takes the description and colour of a freshly read record the way a load does: nothing
    // is rebuilt or re-applied.
    void TakeLoaded(const FontRecord& loaded);

    // The record's bytes: colour, the five ints, the eight bytes, then the face name as a text.
    void Serialize(ArchiveWriter& ar) const;
    // Reads the same bytes into the colour and the description without rebuilding. A face name
    // longer than 31 bytes is cut to 31. Throws ArchiveError on short data, leaving the record
    // unchanged.
    void Serialize(ArchiveReader& ar);

    static LOGFONT DefaultLogFont();

private:
    void Rebuild();
    void Reapply();

    COLORREF colour = 0;
    FontWindow* targetWindow = nullptr;
    LOGFONT font;
    LOGFONT logFont;
};

} // namespace kvalitor
