/*
 * Converts between a font record's description and the dialog's FontChoice, and runs the edit
 * itself. DescribeFont gives what the dialog opens on, ApplyFontChoice writes back only what
 * differs from that, and EditWithFontDialog joins the two around the dialog call.
 */
#include "core/style/FontChoice.h"

#include <limits>

namespace kvalitor {

namespace {

constexpr std::int32_t BoldFrom = 600;

} // namespace

FontChoice DescribeFont(const LOGFONT& description, COLORREF colour) {
    FontChoice choice;
    choice.faceName = description.FaceName();
    const std::int32_t height = description.lfHeight;
    // Negating the lowest int32 would overflow, so that value, like 0, leaves the default size of
    // 12; a height of -16 shows as 16, and a cell height of 20 shows as 20.
    if (height < 0 && height > std::numeric_limits<std::int32_t>::min())
        choice.pixelSize = -height;
    else if (height > 0)
        choice.pixelSize = height;
    choice.bold = description.lfWeight >= BoldFrom;
    choice.italic = description.lfItalic != 0;
    choice.underline = description.lfUnderline != 0;
    choice.strikeOut = description.lfStrikeOut != 0;
    choice.colour = colour;
    return choice;
}

LOGFONT ApplyFontChoice(const LOGFONT& before, const FontChoice& shown, const FontChoice& chosen) {
    LOGFONT after = before;
    if (chosen.faceName != shown.faceName)
        after.SetFaceName(chosen.faceName);
    // A change to a size that is not positive is ignored; choosing 14 over a shown 12 stores an
    // lfHeight of -14.
    if (chosen.pixelSize != shown.pixelSize && chosen.pixelSize > 0)
        after.lfHeight = -chosen.pixelSize;
    if (chosen.bold != shown.bold)
        after.lfWeight = chosen.bold ? FontRecord::BoldWeight : FontRecord::NormalWeight;
    const auto effect = [](bool was, bool now, std::uint8_t value) -> std::uint8_t {
        // An untouched effect keeps its stored byte, so an lfItalic of 2 stays 2 rather than
        // becoming 1.
        return was == now ? value : (now ? 1 : 0);
    };
    after.lfItalic = effect(shown.italic, chosen.italic, before.lfItalic);
    after.lfUnderline = effect(shown.underline, chosen.underline, before.lfUnderline);
    after.lfStrikeOut = effect(shown.strikeOut, chosen.strikeOut, before.lfStrikeOut);
    return after;
}

bool EditWithFontDialog(FontRecord& record, FontChooser& dialog) {
    const FontChoice shown = DescribeFont(record.GetLogFont(), record.GetColour());
    std::optional<FontChoice> chosen = dialog.ChooseFont(shown);
    if (!chosen)
        return false;
    record.SetLogFont(ApplyFontChoice(record.GetLogFont(), shown, *chosen));
    record.SetColour(chosen->colour);
    // Given again to the window it was last applied to, if any.
    record.ApplyTo(record.GetTargetWindow());
    return true;
}

} // namespace kvalitor
