// The font dialog's side of a font record: what the dialog shows of a description, what a
// choice made there does to it, and the edit itself (EditWithFontDialog). The dialog is the
// GUI's; it sees only a FontChoice and gives one back.
#pragma once

#include <optional>
#include <string>

#include "core/style/FontRecord.h"

namespace kvalitor {

// What the font dialog offers: face, size, the four effects and the colour.
struct FontChoice {
    std::string faceName;
    // The character height in pixels, the record's unit.
    int pixelSize = -FontRecord::DefaultHeight;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    COLORREF colour = 0;

    friend bool operator==(const FontChoice&, const FontChoice&) = default;
};

// The dialog's view of a description. A negative height is the character height; a positive
// one (a cell height) is shown as it stands and 0 as the default 12. Bold is a weight of 600 or
// more.
FontChoice DescribeFont(const LOGFONT& description, COLORREF colour);

// The description after the dialog closed with `chosen`, having shown `shown`: each field the
// user changed takes the choice (a new size is a character height, bold 700 and not bold 400,
// an effect 1 or 0); a field left as shown keeps its exact value, and every field the dialog
// does not show (width, angles, character set, precision, quality, pitch) stays as it was.
LOGFONT ApplyFontChoice(const LOGFONT& before, const FontChoice& shown, const FontChoice& chosen);

class FontChooser {
public:
    virtual ~FontChooser() = default;
    // The font dialog, modal, opened on `initial`; none when it is cancelled.
    virtual std::optional<FontChoice> ChooseFont(const FontChoice& initial) = 0;
};

// The font-dialog edit: on OK the record takes the whole chosen description and colour, is
// rebuilt and is given again to the window it was last applied to. On Cancel nothing changes.
// True when the user left with OK.
bool EditWithFontDialog(FontRecord& record, FontChooser& dialog);

} // namespace kvalitor
