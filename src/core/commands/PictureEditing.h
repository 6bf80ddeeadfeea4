// What the Picture dialog does to the picture it edits: Load, Save As, Delete, Paste and Copy,
// the enabling of each, the changed flag, and where the picture sits in the window. The dialog
// shows the picture and forwards its menu; the clipboard and image files other than bitmaps are
// read by the GUI, which hands core their pixels.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/model/DibEncoder.h"

namespace kvalitor {

class Picture;
class Shell;

// The file dialog of pictures: bitmaps, and (beyond them) PNG and JPEG files for loading.
// Every picture the loader reads comes first, so that a PNG or JPEG file is seen at once.
inline constexpr const char* PictureLoadFilter =
    "*.bmp;*.png;*.jpg;*.jpeg|*.bmp;*.png;*.jpg;*.jpeg|*.bmp|*.bmp||";
inline constexpr const char* PictureSaveFilter = "*.bmp|*.bmp||";

// Where the picture static goes in a client area of `client` pixels: centred in each
// direction it fits, at the edge in each it does not. The static is hidden while it moves,
// except when the picture is larger than the client area both ways.
struct PicturePlacement {
    int x = 0;
    int y = 0;
    bool hideWhileMoving = true;
    friend bool operator==(const PicturePlacement&, const PicturePlacement&) = default;
};
PicturePlacement FitPicture(PixelSize client, PixelSize picture);

// The name Save As writes: ".bmp" is added unless the name is longer than four characters and
// ends in ".bmp" in any case ("scan" gives "scan.bmp", ".bmp" gives ".bmp.bmp").
std::string PictureSaveName(const std::string& fileName);

// What the GUI lends the editing: a reader for image files that are not bitmaps (PNG, JPEG),
// and the size of the screen, against which a huge picture is offered a smaller size.
struct PictureImport {
    std::function<std::optional<DecodedImage>(const std::string& path)> decodeFile;
    PixelSize screen;
};

class PictureEditing {
public:
    PictureEditing(Picture& picture, Shell& shell, PictureImport import = {});

    // True once a Load, Delete or Paste took place, even if the picture is the same afterwards.
    bool Changed() const { return changed; }
    // Copy, Save As and Delete act only on a picture that holds a bitmap; Load always can.
    bool CanCopy() const;
    bool CanSaveAs() const { return CanCopy(); }
    bool CanDelete() const { return CanCopy(); }

    // Load: the file dialog; the chosen file is looked up in its folder without regard to
    // case. A bitmap file is read as bitmaps are; another image is taken through the GUI's
    // reader. "File not found." and the path when there is no such file. True when the
    // picture was touched (changed), whether or not the file could be read.
    bool Load();
    // Save As: the file dialog, then the picture as a bitmap file under PictureSaveName. A
    // name that becomes another file's name by the added ".bmp" asks before replacing it. True
    // when written.
    bool SaveAs();
    // Delete: the picture becomes empty.
    void Delete();
    // Paste: takes the image the clipboard offered. A picture far larger than the screen is
    // offered a smaller size first. False (the picture as it was) when it cannot be held.
    bool Paste(const DecodedImage& image);
    // Copy: the picture as an image for the clipboard; none when it is empty or cannot be shown.
    std::optional<DecodedImage> CopyImage() const;

private:
    // A picture far larger than the screen: asks whether to store it smaller, and shrinks
    // `image` when the answer is yes.
    bool OfferSmaller(DecodedImage& image);
    // Stores an image as the picture's DIB, offering a smaller size first when it is huge.
    bool TakeImage(DecodedImage image);
    // A bitmap just read that is far larger than the screen: offers a smaller size.
    void OfferToShrinkLoaded();

    Picture& picture;
    Shell& shell;
    PictureImport import;
    bool changed = false;
};

} // namespace kvalitor
