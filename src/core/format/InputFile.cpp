/*
 * Opens a file for piecewise reading behind the ByteSource interface, with one implementation on
 * POSIX descriptors and one on std::ifstream for Windows. Open checks the file's kind and size
 * before any byte is read and returns either the open file or a ReadError. ReadSome is then called
 * repeatedly to pull the bytes.
 */
#include "core/format/InputFile.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <limits>
#include <utility>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace kvalitor::fileio {

#ifndef _WIN32
std::variant<InputFile, ReadError> InputFile::Open(const std::string& path,
                                                   std::uint64_t maxBytes) {
    InputFile file;
    // Not blocking: opening a named pipe would otherwise wait for a writer for ever. What is
    // opened is checked itself, so nothing can be swapped in between a check and the open.
    file.fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat st {};
    // A failed open, a failed fstat or anything but a regular file gives CannotOpen. On this
    // return the descriptor already stored in `file` is closed by its destructor.
    if (file.fd < 0 || ::fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0)
        return ReadError::CannotOpen;
    file.size = static_cast<std::uint64_t>(st.st_size);
    // The second bound refuses sizes a size_t cannot hold, which can happen where size_t is 32
    // bits.
    if (file.size > maxBytes || file.size > std::numeric_limits<std::size_t>::max())
        return ReadError::TooLarge;
    return file;
}

// The moved-from object is left holding -1, so its destructor closes nothing.
InputFile::InputFile(InputFile&& other) noexcept
    : fd(std::exchange(other.fd, -1)), size(other.size) {}

InputFile& InputFile::operator=(InputFile&& other) noexcept {
    if (this != &other) {
        if (fd >= 0)
            ::close(fd);
        fd = std::exchange(other.fd, -1);
        size = other.size;
    }
    return *this;
}

InputFile::~InputFile() {
    if (fd >= 0)
        ::close(fd);
}

std::ptrdiff_t InputFile::ReadSome(char* to, std::size_t n) {
    for (;;) {
        const ssize_t got = ::read(fd, to, n);
        // A read cut short by a signal is retried. Any other result is returned as is: 0 at the
        // end of the file, -1 on error.
        if (got < 0 && errno == EINTR)
            continue;
        return got;
    }
}
#else
std::variant<InputFile, ReadError> InputFile::Open(const std::string& path,
                                                   std::uint64_t maxBytes) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Here the kind and size are checked by path, before the stream is opened.
    if (!fs::is_regular_file(path, ec))
        return ReadError::CannotOpen;
    InputFile file;
    file.size = fs::file_size(path, ec);
    if (ec)
        return ReadError::CannotOpen;
    if (file.size > maxBytes || file.size > std::numeric_limits<std::size_t>::max())
        return ReadError::TooLarge;
    file.in = std::make_unique<std::ifstream>(path, std::ios::binary);
    if (!*file.in)
        return ReadError::CannotOpen;
    return file;
}

InputFile::InputFile(InputFile&& other) noexcept = default;
InputFile& InputFile::operator=(InputFile&& other) noexcept = default;
InputFile::~InputFile() = default;

std::ptrdiff_t InputFile::ReadSome(char* to, std::size_t n) {
    in->read(to, static_cast<std::streamsize>(n));
    // A short read at the end sets eof and fail but not bad, so the bytes got are returned, and 0
    // once nothing remains.
    if (in->bad())
        return -1;
    return static_cast<std::ptrdiff_t>(in->gcount());
}
#endif

} // namespace kvalitor::fileio
