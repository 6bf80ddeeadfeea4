#include "gui/ImageConversion.h"

#include <QImageReader>
#include <cstring>

#include "platform/TextConversion.h"

namespace kvalitor {

QImage ToQImage(const DecodedImage& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4)
        return {};
    const QImage view(image.rgba.data(), image.width, image.height, image.width * 4,
                      QImage::Format_RGBA8888);
    // The view borrows the bytes; the copy owns its own.
    return view.copy();
}

std::optional<DecodedImage> FromQImage(const QImage& image) {
    if (image.isNull())
        return std::nullopt;
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    DecodedImage out;
    out.width = rgba.width();
    out.height = rgba.height();
    const auto rowBytes = static_cast<std::size_t>(out.width) * 4;
    out.rgba.resize(rowBytes * static_cast<std::size_t>(out.height));
    for (int y = 0; y < out.height; ++y)
        std::memcpy(out.rgba.data() + rowBytes * static_cast<std::size_t>(y), rgba.constScanLine(y),
                    rowBytes);
    return out;
}

std::optional<DecodedImage> ReadImageFile(const std::string& path) {
    QImageReader reader(PathFromCore(path));
    // A photo turned on its side by its camera is shown the way it was taken.
    reader.setAutoTransform(true);
    return FromQImage(reader.read());
}

} // namespace kvalitor
