#include "core/format/FileIo.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>
#include <utility>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace kvalitor::fileio {

namespace fs = std::filesystem;

std::optional<std::string> ReadWholeFile(const std::string& path) {
    std::error_code ec;
    if (fs::is_directory(path, ec))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0)
        return std::nullopt;
    in.seekg(0, std::ios::beg);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (size > 0 && !in.read(bytes.data(), size))
        return std::nullopt;
    return bytes;
}

namespace {

AtomicStepObserver& Observer() {
    static AtomicStepObserver observer;
    return observer;
}

// Each step is told to the observer together with the call that takes it, so that a step
// cannot be dropped without the observer noticing.
template <typename Call> auto Take(AtomicStep step, Call&& call) {
    if (Observer())
        Observer()(step);
    return call();
}

std::string TemporaryName(const fs::path& target) {
    static std::mt19937_64 engine{std::random_device{}()};
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, ".%016llx~", static_cast<unsigned long long>(engine()));
    return (target.parent_path() / ("." + target.filename().string() + suffix)).string();
}

#ifndef _WIN32
bool WriteAndSync(const std::string& temp, std::string_view bytes) {
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    bool ok = Take(AtomicStep::Write, [&] {
        const char* p = bytes.data();
        std::size_t left = bytes.size();
        while (left > 0) {
            ssize_t n = ::write(fd, p, left);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                return false;
            }
            p += n;
            left -= static_cast<std::size_t>(n);
        }
        return true;
    });
    if (ok && Take(AtomicStep::SyncFile, [&] { return ::fsync(fd); }) != 0)
        ok = false;
    if (::close(fd) != 0)
        ok = false;
    return ok;
}

void SyncDirectory(const fs::path& dir) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        Take(AtomicStep::SyncFolder, [&] { return ::fsync(fd); });
        ::close(fd);
    }
}
#else
bool WriteAndSync(const std::string& temp, std::string_view bytes) {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    return Take(AtomicStep::Write, [&] {
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        return static_cast<bool>(out);
    });
}
#endif

} // namespace

AtomicStepObserver SetAtomicStepObserver(AtomicStepObserver observer) {
    return std::exchange(Observer(), std::move(observer));
}

bool WriteFileAtomic(const std::string& path, std::string_view bytes) {
    const fs::path target(path);
    std::error_code ec;
    if (path.empty() || fs::is_directory(target, ec))
        return false;
    const std::string temp = TemporaryName(target);
    if (!WriteAndSync(temp, bytes)) {
        fs::remove(temp, ec);
        return false;
    }
    // A replaced file keeps its permissions.
    const fs::file_status previous = fs::status(target, ec);
    if (!ec && fs::is_regular_file(previous))
        fs::permissions(temp, previous.permissions(), ec);
    Take(AtomicStep::Rename, [&] { fs::rename(temp, target, ec); });
    if (ec) {
        fs::remove(temp, ec);
        return false;
    }
#ifndef _WIN32
    SyncDirectory(target.parent_path());
#endif
    return true;
}

} // namespace kvalitor::fileio
