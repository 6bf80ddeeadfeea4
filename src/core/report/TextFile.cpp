#include "core/report/TextFile.h"

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <variant>

#include "core/format/FileIo.h"

#include "core/shell/Shell.h"

namespace kvalitor {

namespace fs = std::filesystem;

namespace {

// A report file is moved aside once it reaches FullReportFileSize, so one appended to is small;
// a larger one is not a report of ours and is not rewritten.
constexpr std::uint64_t MaxAppendedFileBytes = std::uint64_t{64} << 20;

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

// Writes the text in text mode the way exams are saved (a temporary made whole, then renamed
// over it), so a full disk keeps the previous file; an appended text rewrites the small file with
// it. Only a regular file is read or replaced: a pipe of that name fails at once instead of
// blocking.
bool WriteAll(const fs::path& path, const std::string& text, bool append) {
    std::string previous;
    if (append && Exists(path)) {
        fileio::ReadResult read = fileio::ReadFile(path.string(), MaxAppendedFileBytes);
        std::string* held = std::get_if<std::string>(&read);
        if (!held)
            return false;
        previous = std::move(*held);
    }
    return fileio::WriteFileAtomic(
        path.string(), [&](const auto& put) { return put(previous) && PutTextMode(put, text); });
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

bool WriteTextFile(Shell& shell, const std::string& path, const std::string& text, bool truncate) {
    if (path.empty() || text.empty())
        return false;
    const fs::path target(path);
    bool append = !truncate;
    if (append) {
        std::error_code ec;
        auto status = fs::status(target, ec);
        if (!ec && fs::is_regular_file(status)) {
            auto size = fs::file_size(target, ec);
            if (!ec && static_cast<long long>(size) >= FullReportFileSize) {
                // Keep the full file whole under a numbered name and start a fresh one.
                fs::rename(target, NextFreeAsidePath(path), ec);
                if (ec) {
                    ReportCreateError(shell);
                    return false;
                }
                append = false;
            }
        }
    }
    if (!WriteAll(target, text, append)) {
        ReportCreateError(shell);
        return false;
    }
    return true;
}

} // namespace kvalitor
