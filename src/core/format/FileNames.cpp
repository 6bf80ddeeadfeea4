/*
 * Handles file names held as '/'-separated strings: a byte-wise upper-casing used as the
 * case-insensitive key, splitting and joining paths, extension tests and completion, a directory
 * scan, and a containment test on canonical paths. HasExtension and FindFileNoCase both compare
 * names through UpperFileName, so two names match when their upper-cased bytes are equal.
 */
#include "core/format/FileNames.h"

#include <filesystem>
#include <system_error>

namespace kvalitor {

namespace fs = std::filesystem;

// One pass over the bytes: an ASCII lower-case letter moves down by 0x20, and a two-byte UTF-8
// letter has its second byte rewritten and then skipped. Example: "é" (C3 A9) becomes C3 89, and
// "р" (D1 80) becomes D0 A0, which also changes its lead byte.
std::string UpperFileName(std::string_view name) {
    std::string upper(name);
    for (std::size_t i = 0; i < upper.size(); ++i) {
        auto b = static_cast<unsigned char>(upper[i]);
        if (b >= 'a' && b <= 'z') {
            upper[i] = static_cast<char>(b - 0x20);
            continue;
        }
        // A last byte that is not an ASCII lower-case letter is left as it is.
        if (i + 1 >= upper.size())
            break;
        auto next = static_cast<unsigned char>(upper[i + 1]);
        // C3 B7 (U+00F7) lies inside the range but is kept unchanged.
        if (b == 0xC3 && next >= 0xA0 && next <= 0xBE && next != 0xB7) {
            upper[i + 1] = static_cast<char>(next - 0x20); // U+00E0..U+00FE
            ++i;
        } else if (b == 0xD0 && next >= 0xB0 && next <= 0xBF) {
            upper[i + 1] = static_cast<char>(next - 0x20); // U+0430..U+043F
            ++i;
        } else if (b == 0xD1 && next >= 0x80 && next <= 0x8F) {
            upper[i] = static_cast<char>(0xD0); // U+0440..U+044F
            upper[i + 1] = static_cast<char>(next + 0x20);
            ++i;
        } else if (b == 0xD1 && next >= 0x90 && next <= 0x9F) {
            upper[i] = static_cast<char>(0xD0); // U+0450..U+045F
            upper[i + 1] = static_cast<char>(next - 0x10);
            ++i;
        } else if (b >= 0xC0) {
            ++i; // the rest of another character is never a letter to change
        }
    }
    return upper;
}

std::string FileNameOf(std::string_view path) {
    auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string WithDefaultExtension(std::string_view path, std::string_view extension) {
    const std::string name = FileNameOf(path);
    // Empty names (a path ending in "/") and names with a dot after their first character are
    // kept. With "exm", "notes/test" gives "notes/test.exm", "a.b" stays as it is, and ".x"
    // becomes ".x.exm".
    if (name.empty() || name.find('.', 1) != std::string::npos)
        return std::string(path);
    return std::string(path) + "." + std::string(extension);
}

std::string DirectoryOf(std::string_view path) {
    auto slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
}

std::string JoinPath(std::string_view dir, std::string_view name) {
    std::string path(dir);
    path += '/';
    path += name;
    return path;
}

bool HasExtension(std::string_view name, std::string_view extension) {
    return name.size() > extension.size() &&
           UpperFileName(name.substr(name.size() - extension.size())) == UpperFileName(extension);
}

std::optional<std::string> FindFileNoCase(const std::string& dir, const std::string& upperName,
                                          std::string_view extension) {
    std::error_code ec;
    std::filesystem::directory_iterator it(dir.empty() ? std::string(".") : dir, ec);
    if (ec)
        return std::nullopt;
    for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (ec)
            return std::nullopt;
        std::error_code typeError;
        // An entry whose type cannot be read counts as not a directory here and is still compared.
        if (it->is_directory(typeError))
            continue;
        std::string name = it->path().filename().string();
        // `upperName` must already be upper-cased, because only the entry's name is converted
        // here.
        if (HasExtension(name, extension) && UpperFileName(name) == upperName)
            return name;
    }
    return std::nullopt;
}

bool IsInFolder(const std::string& path, const std::string& folder) {
    if (path.empty() || folder.empty())
        return false;
    std::error_code ec;
    const fs::path p = fs::weakly_canonical(fs::absolute(path, ec), ec);
    const fs::path f = fs::weakly_canonical(fs::absolute(folder, ec), ec);
    if (ec)
        return false;
    // Each part of the folder starts the path: "/exams2" is not below "/exams".
    auto at = p.begin();
    // Example: path "/exams/a" against folder "/exams" matches "/" and "exams" and succeeds;
    // against folder "/exams/a/b" the path runs out of parts and fails.
    for (const fs::path& part : f) {
        if (part.empty()) // the trailing separator of "/exams/"
            continue;
        if (at == p.end() || *at != part)
            return false;
        ++at;
    }
    return true;
}

} // namespace kvalitor
