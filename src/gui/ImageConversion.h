// Images between Qt and core: a picture's pixels as a QImage for the screen and the clipboard,
// and any image Qt can read (the clipboard's, a PNG or JPEG file) as the RGBA pixels core turns
// into a stored picture.
#pragma once

#include <QImage>
#include <optional>
#include <string>

#include "core/interchange/ExamTransfer.h"
#include "core/model/DibDecoder.h"

namespace kvalitor {

// A copy of the pixels, opaque or not, as an RGBA image.
QImage ToQImage(const DecodedImage& image);
// The pixels of any image, unpremultiplied RGBA; none for a null image.
std::optional<DecodedImage> FromQImage(const QImage& image);
// The image in the file at `path` (any format Qt reads: PNG, JPEG, ...); none when it cannot
// be read, or would take more than Qt's allocation limit.
std::optional<DecodedImage> ReadImageFile(const std::string& path);

// Pictures of other programs' question files through Qt's image formats: any kind Qt reads in,
// PNG out.
PictureConverter QtPictures();

} // namespace kvalitor
