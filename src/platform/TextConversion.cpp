/*
 * Converts between core's code-page bytes and QString through UTF-8, and passes paths across
 * unchanged as UTF-8.
 */
#include "platform/TextConversion.h"

namespace kvalitor {

QString ToQString(const TextCodec& codec, std::string_view bytes) {
    return QString::fromStdString(codec.ToUtf8(bytes));
}

std::optional<std::string> FromQString(const TextCodec& codec, const QString& text) {
    return codec.FromUtf8(text.toStdString());
}

std::string PathToCore(const QString& path) {
    return path.toStdString();
}

QString PathFromCore(const std::string& path) {
    return QString::fromStdString(path);
}

} // namespace kvalitor
