// A file opened for reading in pieces: the checks of a whole-file read (a regular file within a
// bound; opening never waits on a pipe or a device) without holding all of its bytes at once.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <variant>

#include "core/format/Archive.h"
#include "core/format/FileIo.h"

namespace kvalitor::fileio {

class InputFile final : public ByteSource {
public:
    // Refuses what ReadFile refuses, before a byte is read.
    static std::variant<InputFile, ReadError> Open(const std::string& path,
                                                   std::uint64_t maxBytes = MaxReadBytes);

    InputFile(InputFile&& other) noexcept;
    InputFile& operator=(InputFile&& other) noexcept;
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    ~InputFile() override;

    // The size the file had when it was opened.
    std::uint64_t Size() const { return size; }
    std::ptrdiff_t ReadSome(char* to, std::size_t n) override;

private:
    InputFile() = default;

#ifndef _WIN32
    int fd = -1;
#else
    std::unique_ptr<std::ifstream> in;
#endif
    std::uint64_t size = 0;
};

} // namespace kvalitor::fileio
