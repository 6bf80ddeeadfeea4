#include "core/style/Style.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <new>
#include <system_error>
#include <variant>

#include "core/format/Archive.h"
#include "core/format/FileIo.h"
#include "core/format/InputFile.h"
#include "core/settings/ProgramSettings.h"
#include "core/settings/SettingsCache.h"
#include "core/shell/Shell.h"
#include "core/style/StyleFile.h"
#include "core/text/CodePageWords.h"

namespace kvalitor {

namespace fs = std::filesystem;

namespace {

std::string Upper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The last four characters (all of them when there are four or fewer) are ".stl" in any case.
bool EndsWithStl(const std::string& text) {
    const std::string tail = text.size() > 4 ? text.substr(text.size() - 4) : text;
    return Upper(tail) == ".STL";
}

std::string WithStlExtension(const std::string& path, const std::string& title) {
    return EndsWithStl(title) ? path : path + ".stl";
}

std::string StyleDirectory(const SettingsCache& options) {
    return settings::StyleFolder(options);
}

FileRequest StyleFileRequest(const SettingsCache& options, bool saving) {
    FileRequest request;
    request.saving = saving;
    request.initialDir = StyleDirectory(options);
    request.filter = Style::FileFilter;
    request.confirmOverwrite = true;
    return request;
}

// Style names are matched the way the desktop the files come from matches them: when no file
// has exactly that name, a file whose name differs only in letter case is taken (the first in
// name order).
std::string ResolveLetterCase(const std::string& path) {
    std::error_code ec;
    if (fs::exists(path, ec))
        return path;
    const fs::path wanted(path);
    const std::string wantedName = Upper(wanted.filename().string());
    const fs::path dir = wanted.has_parent_path() ? wanted.parent_path() : fs::path(".");
    std::string best;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        if (Upper(entry) == wantedName && (best.empty() || entry < best))
            best = entry;
    }
    return best.empty() ? path : (wanted.parent_path() / best).string();
}

} // namespace

Style::Style() {
    SetDefaults();
}

void Style::SetDefaults() {
    questionFont.SetBold(1);
    answerFont.SetItalic(1);
    messageFont.SetHeight(MessageHeight);
    mistakesFont.SetColour(Red);
    messageFont.SetColour(Cyan);
    messageFont.SetItalic(1);

    reservedWord = 1;
    congratulationText = DefaultCongratulationText;
    failureText = DefaultFailureText;
    congratulationBuiltIn = true;
    failureBuiltIn = true;
    leftPlain = 1;
    rightPlain = 1;
    leftColour = White;
    rightColour = White;

    // The built-in texture, whatever the picture holds.
    backgroundFromPicture = false;
    ++backgroundRevision;

    name = EmptyName;
}

std::string Style::CongratulationTextIn(const TextCodec& codec) const {
    return congratulationBuiltIn ? WordLocalIn(codec, MessageId::BuiltInCongratulation)
                                 : congratulationText;
}

std::string Style::FailureTextIn(const TextCodec& codec) const {
    return failureBuiltIn ? WordLocalIn(codec, MessageId::BuiltInFailure) : failureText;
}

void Style::ResetStyle() {
    answerFont.ResetToDefaults();
    mistakesFont.ResetToDefaults();
    questionFont.ResetToDefaults();
    messageFont.ResetToDefaults();
    SetDefaults();
}

void Style::Serialize(ArchiveWriter& ar) {
    Store(ar);
    RebuildBackground();
}

void Style::Store(ArchiveWriter& ar) const {
    ar.WriteBytes(StyleFile::Write(FileData()));
}

StyleFileData Style::FileData() const {
    StyleFileData d;
    d.reservedWord = reservedWord;
    d.answerFont = {answerFont.GetLogFont(), answerFont.GetColour()};
    d.questionFont = {questionFont.GetLogFont(), questionFont.GetColour()};
    d.messageFont = {messageFont.GetLogFont(), messageFont.GetColour()};
    d.mistakesFont = {mistakesFont.GetLogFont(), mistakesFont.GetColour()};
    d.congratulationText = congratulationText;
    d.failureText = failureText;
    d.leftPlain = leftPlain;
    d.rightPlain = rightPlain;
    d.leftColour = leftColour;
    d.rightColour = rightColour;
    d.backgroundPicture = backgroundPicture;
    return d;
}

void Style::TakeFileData(StyleFileData&& d) {
    reservedWord = d.reservedWord;
    // The fonts take the loaded descriptions the way a load does: nothing is rebuilt.
    for (auto [font, stored] : {std::pair{&answerFont, &d.answerFont},
                                {&questionFont, &d.questionFont},
                                {&messageFont, &d.messageFont},
                                {&mistakesFont, &d.mistakesFont}}) {
        FontRecord loaded;
        loaded.SetLogFont(stored->logFont);
        loaded.SetColour(stored->colour);
        font->TakeLoaded(loaded);
    }
    congratulationText = std::move(d.congratulationText);
    failureText = std::move(d.failureText);
    // A file's texts are its author's, in whatever language they were written.
    congratulationBuiltIn = false;
    failureBuiltIn = false;
    leftPlain = d.leftPlain;
    rightPlain = d.rightPlain;
    leftColour = d.leftColour;
    rightColour = d.rightColour;
    backgroundPicture = std::move(d.backgroundPicture);
    RebuildBackground();
}

void Style::Serialize(ArchiveReader& ar, Shell& shell) {
    // Everything is read before anything is taken, so damaged data changes nothing.
    StyleFileData data = StyleFile::ReadFrom(ar);
    const bool dropped = data.pictureDropped;
    TakeFileData(std::move(data));
    if (dropped)
        shell.Message(MessageId::PictureTooLarge, {}, MessageButtons::Ok, MessageIcon::Information);
}

FontRecord* Style::GetStyleFont(int index) {
    return const_cast<FontRecord*>(static_cast<const Style&>(*this).GetStyleFont(index));
}

const FontRecord* Style::GetStyleFont(int index) const {
    switch (index) {
    case MessageFontIndex:
        return &messageFont;
    case QuestionFontIndex:
        return &questionFont;
    case AnswerFontIndex:
        return &answerFont;
    case MistakesFontIndex:
        return &mistakesFont;
    default:
        return nullptr;
    }
}

COLORREF Style::GetPanelColour(int panel) const {
    if (panel == 0)
        return leftColour;
    if (panel == 1)
        return rightColour;
    return White;
}

void Style::RebuildBackground() {
    backgroundFromPicture = backgroundPicture.HasDib();
    ++backgroundRevision;
}

bool Style::SaveStyleAs(const SettingsCache& options, Shell& shell) {
    const auto choice = shell.ChooseFile(StyleFileRequest(options, true));
    if (!choice)
        return false;
    const std::string path = WithStlExtension(choice->path, choice->fileName);
    // The dialog asked about replacing the name as typed; the extension added here may name
    // another file that exists.
    std::error_code ec;
    if (path != choice->path && fs::exists(path, ec) &&
        shell.Message(MessageId::ReplaceFile, {path}, MessageButtons::YesNo,
                      MessageIcon::Warning) != MessageAnswer::Yes)
        return false;

    ArchiveWriter ar;
    Store(ar);
    if (!fileio::WriteFileAtomic(path, ar.Bytes())) {
        shell.Message(MessageId::ErrorAtCreateFile, {}, MessageButtons::Ok, MessageIcon::None,
                      MessageId::ErrorCaption);
        return false;
    }
    RebuildBackground();
    SetNameFromPath(path);
    return true;
}

bool Style::LoadStyle(const SettingsCache& options, Shell& shell) {
    const auto choice = shell.ChooseFile(StyleFileRequest(options, false));
    if (!choice)
        return false;
    return LoadFromPath(WithStlExtension(choice->path, choice->fileName), shell);
}

bool Style::LoadStyle(const SettingsCache& options, Shell& shell, const std::string& styleName) {
    const std::string fileName = EndsWithStl(styleName) ? styleName : styleName + ".stl";
    loadedPath = ResolveLetterCase(StyleDirectory(options) + "/" + fileName);
    return LoadFromPath(loadedPath, shell);
}

bool Style::LoadFromPath(const std::string& requested, Shell& shell) {
    const std::string path = ResolveLetterCase(requested);
    // Opened for reading and writing, as style files always have been.
    {
        std::fstream probe(path, std::ios::in | std::ios::out | std::ios::binary);
        if (!probe) {
            std::error_code ec;
            const bool exists = fs::exists(path, ec);
            shell.Message(exists ? MessageId::AccessDenied : MessageId::NotFound, {path},
                          MessageButtons::Ok, MessageIcon::Warning);
            return false;
        }
        // Read only from a regular file (a pipe would never end), in pieces from its start: a
        // file that is no style is refused at its first bytes, and no more of it is read than
        // the style holds.
        std::variant<fileio::InputFile, fileio::ReadError> opened = fileio::InputFile::Open(path);
        fileio::InputFile* file = std::get_if<fileio::InputFile>(&opened);
        bool loaded = false;
        try {
            if (file) {
                ArchiveReader ar(*file, static_cast<std::size_t>(file->Size()));
                Serialize(ar, shell);
                loaded = true;
            }
        } catch (const ArchiveError&) {
        } catch (const std::bad_alloc&) { // counts asking for more than the memory holds
        }
        if (!loaded) {
            shell.Message(MessageId::UnexpectedFormat, {}, MessageButtons::Ok,
                          MessageIcon::Warning);
            return false;
        }
    }
    SetNameFromPath(path);
    readPath = path;
    return true;
}

void Style::SetNameFromPath(const std::string& path) {
    const auto slash = path.find_last_of('/');
    name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (EndsWithStl(name))
        name.erase(name.size() - 4);
}

void Style::ShowStyleLoadError(Shell& shell, const std::optional<std::string>& styleName) const {
    // The exam names its style in its own code page; the remembered path is the file system's.
    shell.Message(MessageId::StyleLoadError,
                  {styleName ? MessageArg(ExamText{*styleName}) : MessageArg(loadedPath)});
}

} // namespace kvalitor
