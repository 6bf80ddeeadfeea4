#include "core/report/TextFile.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "core/shell/Shell.h"

namespace kvalitor {

namespace fs = std::filesystem;

namespace {

void ReportCreateError(Shell& shell) {
    shell.Message(MessageId::ErrorAtCreateFile, {}, MessageButtons::Ok, MessageIcon::None,
                  MessageId::ErrorCaption);
}

bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(p, ec));
}

// Writes all bytes and closes; false when any of it fails.
bool WriteAll(const fs::path& path, const std::string& bytes, bool append) {
    std::FILE* f = std::fopen(path.c_str(), append ? "ab" : "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = (std::fflush(f) == 0) && ok;
    ok = (std::fclose(f) == 0) && ok;
    return ok;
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
