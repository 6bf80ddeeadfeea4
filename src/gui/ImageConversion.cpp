/*
 * Converts between core's DecodedImage, a packed RGBA buffer of four bytes per pixel, and QImage,
 * and builds the PictureConverter core uses to decode image bytes and encode PNG through Qt's
 * image readers and writers. Every read path ends in FromQImage, and PNG encoding starts from
 * ToQImage.
 */
#include "gui/ImageConversion.h"

#include <QBuffer>
#include <QImageReader>
#include <cstring>

#include "platform/TextConversion.h"

namespace kvalitor {

QImage ToQImage(const DecodedImage& image) {
    // A buffer of any length other than width × height × 4 gives a null QImage; 2 by 3 pixels
    // needs exactly 24 bytes.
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
    // Copied row by row from constScanLine, so the output has no row padding whatever the QImage's
    // bytes per line.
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

PictureConverter QtPictures() {
    PictureConverter c;
    // The name argument is not used; the reader works out the format from the bytes.
    c.decode = [](std::string_view bytes, const std::string&) -> std::optional<DecodedImage> {
        QByteArray data(bytes.data(), static_cast<qsizetype>(bytes.size()));
        QBuffer buffer(&data);
        QImageReader reader(&buffer);
        reader.setAutoTransform(true);
        // The size comes from the header before any pixels are decoded, so an oversized picture is
        // refused early; products are taken in 64 bits, and an unknown size lets the read go
        // ahead.
        const QSize size = reader.size();
        if (size.isValid() &&
            static_cast<std::uint64_t>(size.width()) * static_cast<std::uint64_t>(size.height()) >
                MaxDecodedPixels)
            return std::nullopt;
        return FromQImage(reader.read());
    };
    c.encodePng = [](const DecodedImage& image) -> std::optional<std::string> {
        QByteArray data;
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        // An image ToQImage refuses is null and does not save, so it yields no PNG.
        if (!ToQImage(image).save(&buffer, "PNG"))
            return std::nullopt;
        return data.toStdString();
    };
    return c;
}

} // namespace kvalitor
