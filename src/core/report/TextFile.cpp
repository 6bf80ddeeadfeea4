#include "core/report/TextFile.h"

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "core/format/FileIo.h"

#include "core/shell/Shell.h"

namespace kvalitor {

namespace fs = std::filesystem;

namespace {

// Every line feed as carriage return + line feed, appended to `out`.
void AppendTextMode(std::string& out, std::string_view text) {
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
}

// The text goes to the file in pieces turned to text mode one at a time: a whole text-mode copy
// of a large export would take as much memory again, in fresh pages each faulted in.
template <class Put> bool PutTextMode(const Put& put, std::string_view text) {
    constexpr std::size_t PieceBytes = std::size_t{64} << 10;
    std::string piece;
    piece.reserve(2 * PieceBytes);
    for (std::size_t at = 0; at < text.size(); at += PieceBytes) {
        piece.clear();
        AppendTextMode(piece, text.substr(at, PieceBytes));
        if (!put(piece))
            return false;
    }
    return true;
}

void ReportCreateError(Shell& shell) {
    shell.Message(MessageId::ErrorAtCreateFile, {}, MessageButtons::Ok, MessageIcon::None,
                  MessageId::ErrorCaption);
}

bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

} // namespace

bool WriteTextFile(Shell& shell, const std::string& path, const fileio::Producer& produce) {
    const bool written = fileio::WriteFileAtomic(path, [&produce](const auto& put) {
        return produce([&put](std::string_view piece) { return PutTextMode(put, piece); });
    });
    if (!written)
        ReportCreateError(shell);
    return written;
}

std::string ToTextMode(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    AppendTextMode(out, text);
    return out;
}

std::string NextFreeAsidePath(const std::string& path) {
    fs::path p(path);
    const std::string stem = p.stem().string();
    const std::string ext = p.extension().string();
    for (unsigned long n = 1;; ++n) {
        fs::path candidate = p.parent_path() / (stem + "." + std::to_string(n) + ext);
        if (!Exists(candidate))
            return candidate.string();
    }
}

bool WriteTextFile(Shell& shell, const std::string& path, const std::string& text, bool truncate,
                   fileio::FileAccess access) {
    if (path.empty() || text.empty())
        return false;
    // Appended in one locked write, so that candidates finishing at once all keep their reports;
    // written anew the way exams are saved, so a full disk keeps the previous file.
    const bool written =
        truncate ? fileio::WriteFileAtomic(
                       path, [&text](const auto& put) { return PutTextMode(put, text); }, access)
                 : fileio::AppendFileLocked(path, ToTextMode(text), access,
                                            static_cast<std::uint64_t>(FullReportFileSize),
                                            [&path] { return NextFreeAsidePath(path); });
    if (!written)
        ReportCreateError(shell);
    return written;
}

} // namespace kvalitor
