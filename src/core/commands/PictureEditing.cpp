/*
 * Implements the Picture dialog's commands on one Picture, using the shell for file dialogs,
 * messages and the wait cursor. Bitmap files go to the picture's own reader. Other image files,
 * and pasted images, arrive as decoded pixels and pass through TakeImage, which may offer a
 * smaller size and then stores them as a DIB. Every command that touches the picture sets the
 * changed flag, even when the result is the same picture. FitPicture and PictureSaveName are pure
 * helpers for the window and for Save As.
 */
#include "core/commands/PictureEditing.h"

#include <filesystem>
#include <system_error>

#include "core/format/FileIo.h"
#include "core/format/FileNames.h"
#include "core/model/Dib.h"
#include "core/model/Picture.h"
#include "core/shell/Shell.h"
#include "core/shell/WaitCursor.h"

namespace kvalitor {

namespace {

// A file that cannot be read at all counts as a bitmap, so it goes to the picture's own loader
// instead of the GUI's reader.
bool IsBitmapFile(const std::string& path) {
    std::optional<std::string> bytes = fileio::ReadWholeFile(path);
    return !bytes || (bytes->size() >= 2 && (*bytes)[0] == 'B' && (*bytes)[1] == 'M');
}

// `name` in the folder of `path` (the current folder when the path names none).
std::string Beside(const std::string& path, const std::string& name) {
    // Only a forward slash is treated as a folder separator; "/a/b/x.bmp" with name "X.BMP" gives
    // "/a/b/X.BMP", and "x.bmp" gives just "X.BMP".
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? name : path.substr(0, slash + 1) + name;
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

} // namespace

PicturePlacement FitPicture(PixelSize client, PixelSize picture) {
    PicturePlacement at;
    // For example, a 400x700 picture in an 800x600 client fits across only, giving x 200, y 0 and
    // hide true; a 1000x700 picture fits neither way, giving 0, 0 and hide false.
    const bool fitsAcross = picture.width <= client.width;
    const bool fitsDown = picture.height <= client.height;
    at.x = fitsAcross ? (client.width - picture.width) / 2 : 0;
    at.y = fitsDown ? (client.height - picture.height) / 2 : 0;
    at.hideWhileMoving = fitsAcross || fitsDown;
    return at;
}

std::string PictureSaveName(const std::string& fileName) {
    // "scan" becomes "scan.bmp", while a name already ending in ".bmp" by HasExtension's test is
    // kept as it is.
    return HasExtension(fileName, ".bmp") ? fileName : fileName + ".bmp";
}

PictureEditing::PictureEditing(Picture& picture, Shell& shell, PictureImport import)
    : picture(picture), shell(shell), import(std::move(import)) {}

bool PictureEditing::CanCopy() const {
    return picture.HasDib();
}

bool PictureEditing::Load() {
    FileRequest request;
    request.filter = PictureLoadFilter;
    request.confirmOverwrite = true;
    std::optional<FileChoice> choice = shell.ChooseFile(request);
    if (!choice)
        return false;
    WaitCursor wait(shell);
    const std::string dir = DirectoryOf(choice->path);
    // The chosen name is upper-cased and then matched without regard to case, so the name found is
    // the spelling actually on disk.
    std::optional<std::string> found =
        FindFileNoCase(dir, UpperFileName(FileNameOf(choice->path)), "");
    if (!found) {
        shell.Message(MessageId::FileNotFoundPath, {choice->path}, MessageButtons::Ok,
                      MessageIcon::Information);
        return false;
    }
    const std::string path = Beside(choice->path, *found);
    // The flag is set before reading, so Load reports a change even when neither reader could take
    // the file.
    changed = true;
    if (!IsBitmapFile(path) && import.decodeFile) {
        // Not a bitmap: the GUI's reader knows PNG and JPEG; what it cannot read is refused
        // the way a damaged bitmap is.
        if (std::optional<DecodedImage> image = import.decodeFile(path)) {
            // The old picture is cleared before the decoded image is taken, so an image too large
            // to hold leaves the picture empty, and Load still returns true.
            picture.Clear();
            TakeImage(std::move(*image));
            return true;
        }
    }
    // A decoder that is missing or returns nothing falls through to the bitmap loader, which
    // handles the file as a bitmap.
    if (picture.LoadFromFile(path, shell))
        OfferToShrinkLoaded();
    return true;
}

bool PictureEditing::SaveAs() {
    if (!CanSaveAs())
        return false;
    FileRequest request;
    request.saving = true;
    request.filter = PictureSaveFilter;
    request.confirmOverwrite = true;
    std::optional<FileChoice> choice = shell.ChooseFile(request);
    if (!choice)
        return false;
    // Some dialogs return only a path; its last part then serves as the chosen name.
    const std::string chosenName =
        choice->fileName.empty() ? FileNameOf(choice->path) : choice->fileName;
    const std::string name = PictureSaveName(chosenName);
    const std::string path = Beside(choice->path, name);
    // The file dialog asked about the name chosen; a different file that the added ".bmp"
    // names is asked about here.
    if (name != chosenName && FileExists(path) &&
        shell.Message(MessageId::ReplaceFile, {path}, MessageButtons::YesNo,
                      MessageIcon::Warning) != MessageAnswer::Yes)
        return false;
    WaitCursor wait(shell);
    // No message is shown here when the bitmap cannot even be encoded.
    if (picture.SaveToFile(path, shell))
        return true;
    // A picture that can be written but whose file cannot be: say so rather than nothing.
    if (dib::ToBitmapFileStrict(picture.Dib()))
        shell.Message(MessageId::CannotSavePicture, {}, MessageButtons::Ok,
                      MessageIcon::Information);
    return false;
}

void PictureEditing::Delete() {
    if (!CanDelete())
        return;
    picture.Clear();
    changed = true;
}

bool PictureEditing::Paste(const DecodedImage& image) {
    WaitCursor wait(shell);
    // Unlike Load, a paste that cannot be held leaves both the picture and the changed flag as
    // they were.
    if (!TakeImage(image))
        return false;
    changed = true;
    return true;
}

std::optional<DecodedImage> PictureEditing::CopyImage() const {
    if (!CanCopy())
        return std::nullopt;
    WaitCursor wait(shell);
    // The copy is produced fresh from the stored DIB on every call.
    return picture.MakeBitmap();
}

bool PictureEditing::OfferSmaller(DecodedImage& image) {
    const PixelSize size{image.width, image.height};
    // An empty offer means the size needs no shrinking, so nothing is asked.
    std::optional<PixelSize> smaller = ScaleDownOffer(size, import.screen);
    if (!smaller)
        return false;
    // The message receives the current width and height, followed by the offered width and height.
    const MessageArgs args{std::to_string(size.width), std::to_string(size.height),
                           std::to_string(smaller->width), std::to_string(smaller->height)};
    if (shell.Message(MessageId::ScaleDownPicture, args, MessageButtons::YesNo,
                      MessageIcon::Question) != MessageAnswer::Yes)
        return false;
    image = ScaleDown(image, smaller->width, smaller->height);
    return true;
}

bool PictureEditing::TakeImage(DecodedImage image) {
    // Whether or not the user shrinks the image, the encoding below runs on whatever image
    // remains.
    OfferSmaller(image);
    std::optional<std::string> dibBytes = EncodeDib(image);
    if (!dibBytes) {
        shell.Message(MessageId::PictureTooLarge, {}, MessageButtons::Ok, MessageIcon::Information);
        return false;
    }
    // The success test is HasDib after InitDibData, not the encoding alone.
    picture.TakeDib(std::move(dibBytes));
    picture.InitDibData(shell);
    return picture.HasDib();
}

void PictureEditing::OfferToShrinkLoaded() {
    // The offer is checked first, so the full bitmap is only made when a question will follow.
    if (!ScaleDownOffer({picture.width, picture.height}, import.screen))
        return;
    // A bitmap too large to be shown cannot be shrunk either; it stays as read.
    std::optional<DecodedImage> shown = picture.MakeBitmap();
    if (!shown || !OfferSmaller(*shown))
        return;
    // When the smaller image cannot be encoded, the picture keeps the bitmap as it was read.
    if (std::optional<std::string> dibBytes = EncodeDib(*shown)) {
        picture.TakeDib(std::move(dibBytes));
        picture.InitDibData(shell);
    }
}

} // namespace kvalitor
