#include "core/report/TextFile.h"

#include <cstdint>
#include <filesystem>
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

void ReportCreateError(Shell& shell) {
    shell.Message(MessageId::ErrorAtCreateFile, {}, MessageButtons::Ok, MessageIcon::None,
                  MessageId::ErrorCaption);
}

bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// Writes the file the way exams are saved (a temporary made whole, then renamed over it), so a
// full disk keeps the previous file; an appended text rewrites the small file with it. Only a
// regular file is read or replaced: a pipe of that name fails at once instead of blocking.
bool WriteAll(const fs::path& path, const std::string& bytes, bool append) {
    std::string previous;
    if (append && Exists(path)) {
        fileio::ReadResult read = fileio::ReadFile(path.string(), MaxAppendedFileBytes);
        std::string* held = std::get_if<std::string>(&read);
        if (!held)
            return false;
        previous = std::move(*held);
    }
    return fileio::WriteFileAtomic(path.string(),
                                   [&](const auto& put) { return put(previous) && put(bytes); });
}

} // namespace

std::string ToTextMode(const std::string& text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (char c : text) {
        if (c == '\n')
            out += '\r';
        out += c;
    }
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
    if (!WriteAll(target, ToTextMode(text), append)) {
        ReportCreateError(shell);
        return false;
    }
    return true;
}

} // namespace kvalitor
