// The exam's style: four fonts with their colours, the congratulation and failure texts that end
// the result message, and whether each pane shows the tiled background. Kept in .stl files in
// the style directory and known by the file's name without its extension.
//
// The background bitmap and brush are the GUI's: core keeps the picture, says whether the
// background comes from it or from the built-in texture, and counts every rebuild so the GUI
// knows when to make its brush again.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/model/Picture.h"
#include "core/style/FontRecord.h"
#include "core/style/StyleFile.h"
#include "core/text/TextCodec.h"

namespace kvalitor {

class ArchiveReader;
class ArchiveWriter;
class SettingsCache;
class Shell;

class Style {
public:
    static constexpr const char* EmptyName = "Empty";
    static constexpr const char* DefaultCongratulationText =
        "We are congratulating to you, you have passed. Good luck.";
    static constexpr const char* DefaultFailureText =
        "We are sorry, but you haven't passed. You should try again.";
    static constexpr COLORREF White = 0x00FFFFFF;
    static constexpr COLORREF Red = 0x000000FF;
    static constexpr COLORREF Cyan = 0x00FFFF00;
    static constexpr std::int32_t MessageHeight = -24;

    // The file dialog for styles: no default extension, and a save asks before it replaces a
    // file.
    static constexpr const char* FileFilter = "*.stl|*.stl||";

    // Indexes of GetStyleFont.
    enum FontIndex { MessageFontIndex = 0, QuestionFontIndex, AnswerFontIndex, MistakesFontIndex };

    Style();
    Style(const Style&) = delete;
    Style& operator=(const Style&) = delete;

    // Every font back to the font defaults, then the style defaults, name "Empty"; the
    // background picture stays, but the background is the built-in texture again.
    void ResetStyle();

    // The .stl bytes: the reserved word, the answer, question, message and mistakes fonts,
    // the congratulation and failure texts, the two plain flags, the two panel colours and the
    // picture record. The background is rebuilt afterwards.
    void Serialize(ArchiveWriter& ar);
    // Reads the same bytes. Damaged or short data throws ArchiveError and leaves the style as
    // it was; the fonts take the loaded descriptions without rebuilding. The background is
    // rebuilt afterwards.
    void Serialize(ArchiveReader& ar, Shell& shell);

    // The fields a style file holds (bytes by StyleFile, the pure reader and writer).
    StyleFileData FileData() const;
    // Takes what a style file held: the fonts take the loaded descriptions without
    // rebuilding, and the background is rebuilt.
    void TakeFileData(StyleFileData&& data);

    // 0 message, 1 question, 2 answer, 3 mistakes; none for any other index.
    FontRecord* GetStyleFont(int index);
    const FontRecord* GetStyleFont(int index) const;

    const std::string& GetStyleName() const { return name; }
    // The texts as the style holds them (and its file stores them).
    const std::string& GetCongratulationText() const { return congratulationText; }
    void SetCongratulationText(const std::string& text) {
        congratulationText = text;
        congratulationBuiltIn = false;
    }
    const std::string& GetFailureText() const { return failureText; }
    void SetFailureText(const std::string& text) {
        failureText = text;
        failureBuiltIn = false;
    }
    // The texts as the candidate reads them, in `codec`'s code page: while a text is the
    // built-in style's own it is worded in the user's language; a text from a style file (the
    // exam's style or the default one) or typed in the style dialog is shown as it stands.
    std::string CongratulationTextIn(const TextCodec& codec) const;
    std::string FailureTextIn(const TextCodec& codec) const;

    // The question pane (the left panel) or the navigation pane (the right one) is drawn
    // without the background; the file stores an int, any value but 0 is plain.
    bool QuestionPanePlain() const { return leftPlain != 0; }
    bool NavigationPanePlain() const { return rightPlain != 0; }
    // Any other panel gives white.
    COLORREF GetPanelColour(int panel) const;

    // The background comes from the picture when it holds one, otherwise from the texture.
    void RebuildBackground();
    // True when the last rebuild took the picture (false after the defaults).
    bool BackgroundFromPicture() const { return backgroundFromPicture; }
    // Changes whenever the background has to be made again.
    unsigned BackgroundRevision() const { return backgroundRevision; }

    // Asks for a file in the style directory ("Paths"/"Style") and writes the style there
    // (".stl" added unless the name ends with it). False when cancelled or when the file cannot
    // be written ("Error at create file.", the style unchanged).
    bool SaveStyleAs(const SettingsCache& options, Shell& shell);
    // Asks for a style file and reads it. False when cancelled or when it cannot be read.
    bool LoadStyle(const SettingsCache& options, Shell& shell);
    // Reads the style of that name (".stl" added unless it ends with it) from the style
    // directory; remembers the path for ShowStyleLoadError. A file that cannot be opened or read
    // is reported and gives false; the style stays as it was.
    bool LoadStyle(const SettingsCache& options, Shell& shell, const std::string& styleName);
    // The name is the file's name without its folder and without a ".stl" ending (any case).
    void SetNameFromPath(const std::string& path);
    // "Style <name> didn't find or Error open file.", the remembered path when no name is given.
    void ShowStyleLoadError(Shell& shell, const std::optional<std::string>& styleName) const;

    const std::string& LoadedPath() const { return loadedPath; }
    // The file the last successful load read, whichever way it was named.
    const std::string& ReadPath() const { return readPath; }

    Picture backgroundPicture;
    std::int32_t reservedWord = 1;
    std::int32_t leftPlain = 1;
    std::int32_t rightPlain = 1;
    COLORREF leftColour = White;
    COLORREF rightColour = White;
    FontRecord questionFont;
    FontRecord answerFont;
    FontRecord messageFont;
    FontRecord mistakesFont;

private:
    void SetDefaults();
    void Store(ArchiveWriter& ar) const;
    bool LoadFromPath(const std::string& path, Shell& shell);

    std::string loadedPath;
    std::string readPath;
    std::string name = EmptyName;
    std::string failureText = DefaultFailureText;
    std::string congratulationText = DefaultCongratulationText;
    // The texts are still the built-in ones (not read from a file, not typed by the user).
    bool congratulationBuiltIn = true;
    bool failureBuiltIn = true;
    bool backgroundFromPicture = false;
    unsigned backgroundRevision = 0;
};

} // namespace kvalitor
