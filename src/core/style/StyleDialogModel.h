// The style dialog (153, "New style for exam.") as core sees it: the working copies it edits,
// what its labels and font buttons do to the sample, and EditStyle, which copies a style in,
// runs the dialog and takes the result back, in the new-style mode saving it as a new file.
#pragma once

#include <string>

#include "core/style/FontChoice.h"
#include "core/style/FontRecord.h"
#include "core/text/TextCodec.h"

namespace kvalitor {

class Picture;
class SettingsCache;
class Shell;
class Style;

enum class StyleEditMode {
    NewStyle,     // the Options sheet's New: after OK the style is saved as a new .stl file
    CurrentStyle, // the Current Style command: the document's style is changed in place
};

class StyleDialogModel {
public:
    // The samples, by the number ShowSample takes.
    enum Sample { MistakesSample = 0, QuestionSample = 1, AnswerSample = 2, MessageSample = 3 };

    // The dialog opened on `style`: its texts in the entries as the candidate reads them (in
    // `codec`'s code page), its fonts in the working copies, the panel boxes ticked where the
    // style shows the background, its picture to edit.
    explicit StyleDialogModel(Style& style, const TextCodec& codec = TextCodec());
    StyleDialogModel(const StyleDialogModel&) = delete;
    StyleDialogModel& operator=(const StyleDialogModel&) = delete;

    FontRecord& FontOf(Sample sample);

    // A label clicked: the sample takes that font's colour, then ShowSample. `labelText` is
    // the label's text as shown.
    void ShowFontOf(Sample sample, const std::string& labelText, FontWindow* sampleWindow);
    // A "Font" button: the font dialog on that working copy, then as its label. True on OK.
    bool EditFont(Sample sample, FontChooser& dialog, const std::string& labelText,
                  FontWindow* sampleWindow);
    // The sample shows `labelText` (without its last three characters, " >>", for the
    // mistakes, question and answer fonts) in that font. Any other number does nothing.
    void ShowSample(int number, const std::string& labelText, FontWindow* sampleWindow);

    // The two texts as the edits hold them (UTF-8 is not assumed: the exam's code page).
    std::string congratulationEntry;
    std::string failureEntry;
    // The texts the entries started with: an entry left as it was keeps the style's own text
    // (the built-in one stays in the user's language whatever language it was shown in).
    const std::string shownCongratulation;
    const std::string shownFailure;
    // What the sample shows and in which colour; black when the dialog opens.
    std::string sampleText;
    COLORREF sampleColour = 0;
    // The edited style's background picture, changed in place by "&Load".
    Picture& pictureRef;
    // Ticked: that pane shows the background picture.
    bool leftPanel = false;
    bool rightPanel = false;
    FontRecord dlgQuestionFont;
    FontRecord dlgAnswerFont;
    FontRecord dlgMistakesFont;
    FontRecord dlgMessageFont;
};

// The label's text without its last three characters (UTF-8 aware); empty when it is shorter.
std::string WithoutLastThree(const std::string& label);

class StyleDialogRunner {
public:
    virtual ~StyleDialogRunner() = default;
    // Runs the dialog modally on `dialog`; true when it closed with OK (the entries then hold
    // the two edits).
    virtual bool RunStyleDialog(StyleDialogModel& dialog, StyleEditMode mode) = 0;
};

// Edits `style` in the dialog. On OK in the new-style mode the user is asked "Do you save new
// style?"; on Yes the non-empty texts, the fonts and the panel flags go into the style, which
// is then saved through the file dialog (the result is whether it was written). In the
// current-style mode the same changes go in without a question and the background is rebuilt
// (true). Cancel, or No, returns false with the style as it was, except for its picture: what
// "&Load" did to it is never undone.
// The texts are shown and taken back in `codec`'s code page (the exam's).
bool EditStyle(Style& style, StyleEditMode mode, StyleDialogRunner& dialog,
               const SettingsCache& options, Shell& shell, const TextCodec& codec = TextCodec());

} // namespace kvalitor
