#include "core/format/FileIo.h"

#include "core/format/InputFile.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <system_error>
#include <utility>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kvalitor::fileio {

namespace fs = std::filesystem;

#ifndef _WIN32
namespace {

// A file descriptor closed when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd(fd) {}
    ~Descriptor() {
        if (fd >= 0)
            ::close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd; }
    explicit operator bool() const { return fd >= 0; }

private:
    int fd;
};

} // namespace
#endif

ReadResult ReadFile(const std::string& path, std::uint64_t maxBytes) {
    std::variant<InputFile, ReadError> opened = InputFile::Open(path, maxBytes);
    InputFile* file = std::get_if<InputFile>(&opened);
    if (!file)
        return std::get<ReadError>(opened);
    std::string bytes;
    try {
        bytes.resize(static_cast<std::size_t>(file->Size()));
    } catch (const std::exception&) { // bad_alloc, or length_error
        return ReadError::TooLarge;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const std::ptrdiff_t n = file->ReadSome(bytes.data() + done, bytes.size() - done);
        if (n < 0)
            return ReadError::CannotOpen;
        if (n == 0)
            break; // the file was shortened while being read
        done += static_cast<std::size_t>(n);
    }
    bytes.resize(done);
    return bytes;
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
    ReadResult read = ReadFile(path);
    if (std::string* bytes = std::get_if<std::string>(&read))
        return std::move(*bytes);
    return std::nullopt;
}

namespace {

// Files are written from more than one thread (the auto-save's among them).
std::mutex observerMutex;

AtomicStepObserver& Observer() {
    static AtomicStepObserver observer;
    return observer;
}

// Each step is told to the observer together with the call that takes it, so that a step
// cannot be dropped without the observer noticing.
template <typename Call> auto Take(AtomicStep step, Call&& call) {
    AtomicStepObserver observer;
    {
        std::lock_guard lock(observerMutex);
        observer = Observer();
    }
    if (observer)
        observer(step);
    return call();
}

std::string TemporaryName(const fs::path& target) {
    thread_local std::mt19937_64 engine{std::random_device{}()};
    char suffix[24];
    std::snprintf(suffix, sizeof suffix, ".%016llx~", static_cast<unsigned long long>(engine()));
    return (target.parent_path() / ("." + target.filename().string() + suffix)).string();
}

constexpr std::size_t SuffixDigits = 16; // the hexadecimal digits of a temporary's name

#ifndef _WIN32
bool WriteAll(int fd, std::string_view bytes) {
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
}

bool WriteAndSync(int fd, const Producer& produce) {
    const bool written = Take(AtomicStep::Write, [&] {
        bool failed = false;
        const bool produced = produce([&](std::string_view piece) {
            failed = failed || !WriteAll(fd, piece);
            return !failed;
        });
        return produced && !failed;
    });
    return written && Take(AtomicStep::SyncFile, [&] { return ::fsync(fd); }) == 0;
}

void SyncDirectory(const fs::path& dir) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        Take(AtomicStep::SyncFolder, [&] { return ::fsync(fd); });
        ::close(fd);
    }
}

// Makes a fresh temporary beside `target` and locks it; -1 when none can be made. The lock marks
// the temporary as being written until the rename is done: a later cleaner leaves it alone while
// it lasts, and finds it free once a killed writer is gone. A cleaner may take the file between
// its creation and its lock (not locked yet, it looks abandoned): the name then no longer leads
// to the file locked, and another name is tried. On a file system without locks the write goes
// on unlocked, as it always has there.
int CreateLockedTemporary(const fs::path& target, std::string& temp) {
    for (int attempt = 0; attempt < 64; ++attempt) {
        temp = TemporaryName(target);
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            return -1;
        }
        ::flock(fd, LOCK_EX);
        struct stat opened {};
        struct stat named {};
        if (::fstat(fd, &opened) == 0 && ::stat(temp.c_str(), &named) == 0 &&
            opened.st_dev == named.st_dev && opened.st_ino == named.st_ino)
            return fd;
        ::close(fd);
    }
    errno = EAGAIN;
    return -1;
}

// Removes a temporary whose writer is gone: the lock its writer held went with the process.
// A file that cannot be locked (a write running, or a file system without locks) stays.
void RemoveIfAbandoned(const fs::path& temp) {
    const Descriptor fd(::open(temp.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    if (!fd || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return;
    if (::flock(fd.get(), LOCK_EX | LOCK_NB) == 0)
        ::unlink(temp.c_str());
}
#else
bool WriteAndSync(const std::string& temp, const Producer& produce) {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out)
        return false;
    return Take(AtomicStep::Write, [&] {
        const bool produced = produce([&](std::string_view piece) {
            out.write(piece.data(), static_cast<std::streamsize>(piece.size()));
            return static_cast<bool>(out);
        });
        out.flush();
        return produced && static_cast<bool>(out);
    });
}

// Without a way to tell a live write from a dead one, temporaries are left alone.
void RemoveIfAbandoned(const fs::path&) {}
#endif

bool EndsWithNoCase(std::string_view name, std::string_view ending) {
    if (name.size() < ending.size())
        return false;
    const std::string_view tail = name.substr(name.size() - ending.size());
    for (std::size_t i = 0; i < ending.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(tail[i]) != lower(ending[i]))
            return false;
    }
    return true;
}

// The target name a temporary's name speaks of; none when it is not a temporary's name.
std::optional<std::string_view> TargetOfTemporary(std::string_view name) {
    const std::size_t extra = 1 + 1 + SuffixDigits + 1; // "." name "." digits "~"
    if (name.size() <= extra || name.front() != '.' || name.back() != '~')
        return std::nullopt;
    const std::size_t dot = name.size() - 1 - SuffixDigits - 1;
    if (name[dot] != '.')
        return std::nullopt;
    for (std::size_t i = dot + 1; i < name.size() - 1; ++i) {
        const char c = name[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return std::nullopt;
    }
    return name.substr(1, dot - 1);
}

} // namespace

AtomicStepObserver SetAtomicStepObserver(AtomicStepObserver observer) {
    std::lock_guard lock(observerMutex);
    return std::exchange(Observer(), std::move(observer));
}

bool IsTemporaryNameOf(std::string_view name, std::string_view targetName) {
    const std::optional<std::string_view> target = TargetOfTemporary(name);
    return target && *target == targetName;
}

void RemoveStaleTemporaries(const std::string& path) {
    const fs::path target(path);
    const std::string targetName = target.filename().string();
    if (targetName.empty())
        return;
    std::error_code ec;
    const fs::path dir = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (IsTemporaryNameOf(it->path().filename().string(), targetName))
            RemoveIfAbandoned(it->path());
    }
}

void RemoveStaleTemporariesIn(const std::string& dir, const std::vector<std::string>& extensions) {
    if (dir.empty())
        return;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const std::optional<std::string_view> target = TargetOfTemporary(name);
        if (!target)
            continue;
        for (const std::string& extension : extensions) {
            if (EndsWithNoCase(*target, extension)) {
                RemoveIfAbandoned(it->path());
                break;
            }
        }
    }
}

bool WriteFileAtomic(const std::string& path, std::string_view bytes) {
    return WriteFileAtomic(path, [bytes](const auto& put) { return put(bytes); });
}

bool WriteFileAtomic(const std::string& path, const Producer& produce) {
    const fs::path target(path);
    std::error_code ec;
    if (path.empty())
        return false;
    // Only a regular file is replaced: a pipe, a device or a folder of that name stays as it is.
    const fs::file_status existing = fs::status(target, ec);
    if (!ec && fs::exists(existing) && !fs::is_regular_file(existing)) {
        errno = fs::is_directory(existing) ? EISDIR : EINVAL;
        return false;
    }
    RemoveStaleTemporaries(path);
#ifndef _WIN32
    std::string temp;
    const Descriptor fd(CreateLockedTemporary(target, temp));
    if (!fd)
        return false;
#else
    const std::string temp = TemporaryName(target);
#endif
    bool written = false;
    try {
#ifndef _WIN32
        written = WriteAndSync(fd.get(), produce);
#else
        written = WriteAndSync(temp, produce);
#endif
    } catch (...) { // the producer ran out of memory: nothing of the write stays
        fs::remove(temp, ec);
        throw;
    }
    if (!written) {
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
