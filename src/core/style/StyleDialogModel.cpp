/*
 * Carries a style into the dialog's working copies and back. The constructor copies the texts as
 * the candidate reads them, the four fonts and the panel flags. The dialog edits those copies
 * through FontOf, ShowFontOf, EditFont and ShowSample. EditStyle writes them back only after the
 * dialog closes with OK and, for a new style, the user agrees to save. The picture is the
 * exception: the model holds a reference to the style's own picture, so its edits land at once.
 * The panel flags are inverted both ways: a ticked box means a stored plain flag of 0.
 */
#include "core/style/StyleDialogModel.h"

#include "core/shell/Shell.h"
#include "core/style/Style.h"

namespace kvalitor {

namespace {

// Only the description and the colour are copied, the same two parts StyleFile stores for a font.
void CopyFont(FontRecord& to, const FontRecord& from) {
    to.SetLogFont(from.GetLogFont());
    to.SetColour(from.GetColour());
}

} // namespace

// shownCongratulation and shownFailure are built from the entries, which works because members are
// initialised in declaration order and the entries are declared first. A stored plain flag of 0
// means the pane shows the background, so 0 ticks the box; any other value, 1 by default, leaves
// it clear.
StyleDialogModel::StyleDialogModel(Style& style, const TextCodec& codec)
    : congratulationEntry(style.CongratulationTextIn(codec)),
      failureEntry(style.FailureTextIn(codec)), shownCongratulation(congratulationEntry),
      shownFailure(failureEntry), pictureRef(style.backgroundPicture),
      leftPanel(style.leftPlain == 0), rightPanel(style.rightPlain == 0) {
    CopyFont(dlgMessageFont, style.messageFont);
    CopyFont(dlgQuestionFont, style.questionFont);
    CopyFont(dlgAnswerFont, style.answerFont);
    CopyFont(dlgMistakesFont, style.mistakesFont);
}

// A value outside the four cases leaves the switch and gets the message font, as MessageSample
// does.
FontRecord& StyleDialogModel::FontOf(Sample sample) {
    switch (sample) {
    case MistakesSample:
        return dlgMistakesFont;
    case QuestionSample:
        return dlgQuestionFont;
    case AnswerSample:
        return dlgAnswerFont;
    case MessageSample:
        break;
    }
    return dlgMessageFont;
}

// The colour is taken here because ShowSample itself only sets sampleText and applies the font.
void StyleDialogModel::ShowFontOf(Sample sample, const std::string& labelText,
                                  FontWindow* sampleWindow) {
    sampleColour = FontOf(sample).GetColour();
    ShowSample(sample, labelText, sampleWindow);
}

// The sample is refreshed whether or not the font dialog was accepted; only the return value tells
// OK from cancel.
bool StyleDialogModel::EditFont(Sample sample, FontChooser& dialog, const std::string& labelText,
                                FontWindow* sampleWindow) {
    const bool chosen = EditWithFontDialog(FontOf(sample), dialog);
    ShowFontOf(sample, labelText, sampleWindow);
    return chosen;
}

// The range check is needed because the number arrives as a plain int: 4 or -1 return without
// touching sampleText. For the other samples a label such as "Question >>" shows as "Question".
void StyleDialogModel::ShowSample(int number, const std::string& labelText,
                                  FontWindow* sampleWindow) {
    if (number < MistakesSample || number > MessageSample)
        return;
    const auto sample = static_cast<Sample>(number);
    sampleText = sample == MessageSample ? labelText : WithoutLastThree(labelText);
    FontOf(sample).ApplyTo(sampleWindow);
}

// Counts characters, not bytes: each step drops one byte, then any continuation bytes (10xxxxxx)
// before it, so a two-byte letter counts once. For a two-byte label "ab" the loop stops when end
// reaches 0 and the result is empty.
std::string WithoutLastThree(const std::string& label) {
    std::size_t end = label.size();
    for (int n = 0; n < 3 && end > 0; ++n) {
        --end;
        // Step back over the continuation bytes of a UTF-8 character.
        while (end > 0 && (static_cast<unsigned char>(label[end]) & 0xC0) == 0x80)
            --end;
    }
    return label.substr(0, end);
}

bool EditStyle(Style& style, StyleEditMode mode, StyleDialogRunner& dialog,
               const SettingsCache& options, Shell& shell, const TextCodec& codec) {
    StyleDialogModel model(style, codec);
    if (!dialog.RunStyleDialog(model, mode))
        return false;
    if (mode == StyleEditMode::NewStyle &&
        shell.Message(MessageId::SaveNewStyle, {}, MessageButtons::YesNo, MessageIcon::Question) !=
            MessageAnswer::Yes)
        return false;
    // An emptied entry keeps the text it had. So does one left as it was shown when the
    // current style changes (the built-in texts then keep following the user's language); a
    // new style file takes the texts as the examiner saw them.
    const bool keepUnchanged = mode == StyleEditMode::CurrentStyle;
    // In the current-style mode, an entry still equal to what was shown skips the setter, so the
    // built-in flag stays set and the text keeps following the user's language.
    if (!model.congratulationEntry.empty() &&
        !(keepUnchanged && model.congratulationEntry == model.shownCongratulation))
        style.SetCongratulationText(model.congratulationEntry);
    if (!model.failureEntry.empty() && !(keepUnchanged && model.failureEntry == model.shownFailure))
        style.SetFailureText(model.failureEntry);
    CopyFont(style.messageFont, model.dlgMessageFont);
    CopyFont(style.questionFont, model.dlgQuestionFont);
    CopyFont(style.answerFont, model.dlgAnswerFont);
    CopyFont(style.mistakesFont, model.dlgMistakesFont);
    // The inverse of the constructor: a ticked box stores 0, which shows the background, and a
    // clear box stores 1.
    style.leftPlain = model.leftPanel ? 0 : 1;
    style.rightPlain = model.rightPanel ? 0 : 1;
    // The texts, fonts and flags are already in the style here, so the file gets the edited
    // values; if SaveStyleAs returns false, they stay in the style anyway.
    if (mode == StyleEditMode::NewStyle)
        return style.SaveStyleAs(options, shell);
    // The rebuild changes the background revision, so the GUI remakes its brush for the edited
    // picture and flags.
    style.RebuildBackground();
    return true;
}

} // namespace kvalitor
