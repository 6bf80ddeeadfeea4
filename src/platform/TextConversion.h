// Model texts are code-page bytes; Qt speaks Unicode. These convert at that boundary.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

#include "core/text/TextCodec.h"

namespace kvalitor {

QString ToQString(const TextCodec& codec, std::string_view bytes);
// None when a character of the text cannot be held by the code page.
std::optional<std::string> FromQString(const TextCodec& codec, const QString& text);
// A path on this machine as core handles it (UTF-8 bytes), and back.
std::string PathToCore(const QString& path);
QString PathFromCore(const std::string& path);

} // namespace kvalitor
