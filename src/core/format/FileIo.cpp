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
    int release() { return std::exchange(fd, -1); }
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
int CreateLockedTemporary(const fs::path& target, std::string& temp, mode_t mode) {
    for (int attempt = 0; attempt < 64; ++attempt) {
        temp = TemporaryName(target);
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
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

mode_t ModeFor(FileAccess access) {
    return access == FileAccess::OwnerOnly ? 0600 : 0666;
}

// Opens the regular file at `path` for appending (made when missing) and locks it, once the name
// still leads to the file locked; -1 for anything else. Opened without waiting, so that a pipe
// fails at once. A writer that waited while the file was moved aside opens the new one. On a
// file system without locks the append goes on unlocked, as writes there always have.
int OpenLockedForAppend(const std::string& path, mode_t mode) {
    for (int attempt = 0; attempt < 64; ++attempt) {
        Descriptor fd(::open(path.c_str(),
                             O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC,
                             mode));
        struct stat opened {};
        if (!fd || ::fstat(fd.get(), &opened) != 0)
            return -1;
        const int flags = ::fcntl(fd.get(), F_GETFL);
        if (!S_ISREG(opened.st_mode) || flags < 0 ||
            ::fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0) {
            errno = EINVAL;
            return -1;
        }
        while (::flock(fd.get(), LOCK_EX) != 0 && errno == EINTR) {
        }
        struct stat named {};
        if (::stat(path.c_str(), &named) == 0 && named.st_dev == opened.st_dev &&
            named.st_ino == opened.st_ino)
            return fd.release();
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

bool WriteFileAtomic(const std::string& path, std::string_view bytes, FileAccess access) {
    return WriteFileAtomic(
        path, [bytes](const auto& put) { return put(bytes); }, access);
}

bool WriteFileAtomic(const std::string& path, const Producer& produce, FileAccess access) {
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
    const Descriptor fd(CreateLockedTemporary(target, temp, ModeFor(access)));
    if (!fd)
        return false;
#else
    (void)access;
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
    // A replaced file keeps its permissions; a private one stays its owner's alone.
    const fs::file_status previous = fs::status(target, ec);
    if (access == FileAccess::Default && !ec && fs::is_regular_file(previous))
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

#ifndef _WIN32
namespace {

// The bytes as a file of their own at the first free `asidePath()`, made only where no file is.
bool WriteNewBeside(std::string_view bytes, mode_t mode,
                    const std::function<std::string()>& asidePath) {
    for (int attempt = 0; attempt < 64; ++attempt) {
        const std::string aside = asidePath();
        const Descriptor fd(
            ::open(aside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
        if (!fd) {
            if (errno == EEXIST)
                continue; // another writer made that name meanwhile
            return false;
        }
        if (WriteAll(fd.get(), bytes) && ::fsync(fd.get()) == 0)
            return true;
        const int error = errno;
        ::unlink(aside.c_str());
        errno = error;
        return false;
    }
    errno = EAGAIN;
    return false;
}

// Renames without replacing a file that has the new name meanwhile (EEXIST then); where the
// file system cannot say, a plain rename.
int RenameNoReplace(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return -1;
#endif
    return ::rename(from.c_str(), to.c_str());
}

// Another user's file in a shared folder: it may not be opened or moved by this one.
bool NotOurs(int error) {
    return error == EACCES || error == EPERM;
}

} // namespace

bool AppendFileLocked(const std::string& path, std::string_view bytes, FileAccess access,
                      std::uint64_t fullBytes, const std::function<std::string()>& asidePath) {
    if (path.empty()) {
        errno = ENOENT;
        return false;
    }
    for (int attempt = 0; attempt < 64; ++attempt) {
        const Descriptor fd(OpenLockedForAppend(path, ModeFor(access)));
        if (!fd && NotOurs(errno))
            return WriteNewBeside(bytes, ModeFor(access), asidePath);
        struct stat st {};
        if (!fd || ::fstat(fd.get(), &st) != 0)
            return false;
        if (static_cast<std::uint64_t>(st.st_size) >= fullBytes) {
            // Kept whole under a name of its own; the next turn starts a new file.
            if (RenameNoReplace(path, asidePath()) != 0) {
                if (errno == EEXIST)
                    continue;
                if (NotOurs(errno))
                    return WriteNewBeside(bytes, ModeFor(access), asidePath);
                return false;
            }
            continue;
        }
        // A file an earlier version made readable by others becomes its owner's alone.
        if (access == FileAccess::OwnerOnly && (st.st_mode & 077) != 0 &&
            ::fchmod(fd.get(), st.st_mode & 0700) != 0) {
        }
        if (WriteAll(fd.get(), bytes) && ::fsync(fd.get()) == 0)
            return true;
        const int error = errno;
        // Nothing half-written stays: the file goes back to what the others wrote.
        if (::ftruncate(fd.get(), st.st_size) != 0) {
        }
        errno = error;
        return false;
    }
    errno = EAGAIN;
    return false;
}
#else
// Without the locks the file is rewritten whole, as an atomic write.
bool AppendFileLocked(const std::string& path, std::string_view bytes, FileAccess access,
                      std::uint64_t fullBytes, const std::function<std::string()>& asidePath) {
    const fs::path target(path);
    std::error_code ec;
    std::string previous;
    const fs::file_status status = fs::status(target, ec);
    if (!ec && fs::exists(status)) {
        if (!fs::is_regular_file(status))
            return false;
        if (fs::file_size(target, ec) >= fullBytes && !ec) {
            fs::rename(target, asidePath(), ec);
            if (ec)
                return false;
        } else {
            ReadResult read = ReadFile(path, fullBytes);
            std::string* held = std::get_if<std::string>(&read);
            if (!held)
                return false;
            previous = std::move(*held);
        }
    }
    return WriteFileAtomic(
        path, [&](const auto& put) { return put(previous) && put(bytes); }, access);
}
#endif

namespace {

ClaimObserver& TheClaimObserver() {
    static ClaimObserver observer;
    return observer;
}

void TellClaim(const std::string& path) {
    ClaimObserver observer;
    {
        std::lock_guard lock(observerMutex);
        observer = TheClaimObserver();
    }
    if (observer)
        observer(path);
}

} // namespace

ClaimObserver SetClaimObserver(ClaimObserver observer) {
    std::lock_guard lock(observerMutex);
    return std::exchange(TheClaimObserver(), std::move(observer));
}

ClaimLock& ClaimLock::operator=(ClaimLock&& other) noexcept {
    if (this != &other) {
        ClaimLock gone(std::move(*this));
        fd = std::exchange(other.fd, -1);
    }
    return *this;
}

#ifndef _WIN32
ClaimLock::~ClaimLock() {
    if (fd >= 0)
        ::close(fd);
}

namespace {

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Locks the file open in `fd` without waiting; true once it is locked and `path` still names it,
// empty. A file system without locks lets a file just made go on unlocked (`mustLock` false).
bool LockIfStillEmpty(int fd, const std::string& path, bool mustLock) {
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && (mustLock || errno == EWOULDBLOCK))
        return false;
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 &&
           SameFile(opened, named) && S_ISREG(opened.st_mode) && opened.st_size == 0;
}

} // namespace

ClaimOutcome ClaimFile(const std::string& path, ClaimLock& lock) {
    TellClaim(path);
    Descriptor made(
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (made) {
        // Someone taking over a claim they thought abandoned may lock it first: then it is theirs.
        if (!LockIfStillEmpty(made.get(), path, false))
            return ClaimOutcome::Taken;
        lock = ClaimLock(made.release());
        return ClaimOutcome::Made;
    }
    if (errno != EEXIST)
        return ClaimOutcome::Failed;
    // The name is there: an empty regular file whose claimer no longer holds it is taken over in
    // place (never removed, so that no one else can make the name anew meanwhile).
    Descriptor held(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    if (!held || ::fstat(held.get(), &st) != 0)
        return errno == EISDIR ? ClaimOutcome::Failed : ClaimOutcome::Taken;
    if (S_ISDIR(st.st_mode))
        return ClaimOutcome::Failed;
    if (!S_ISREG(st.st_mode) || st.st_size != 0 || st.st_uid != ::geteuid() ||
        !LockIfStillEmpty(held.get(), path, true))
        return ClaimOutcome::Taken;
    if ((st.st_mode & 077) != 0 && ::fchmod(held.get(), 0600) != 0) {
    }
    lock = ClaimLock(held.release());
    return ClaimOutcome::Made;
}
#else
ClaimLock::~ClaimLock() = default;

// Without locks only a name nobody holds is claimed.
ClaimOutcome ClaimFile(const std::string& path, ClaimLock& lock) {
    TellClaim(path);
    lock = ClaimLock();
    if (std::FILE* f = std::fopen(path.c_str(), "wbx")) {
        std::fclose(f);
        return ClaimOutcome::Made;
    }
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    return fs::exists(status) && !fs::is_directory(status) ? ClaimOutcome::Taken
                                                           : ClaimOutcome::Failed;
}
#endif

} // namespace kvalitor::fileio
