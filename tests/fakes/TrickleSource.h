// A source that hands out given bytes a few at a time, as a slow pipe or a network file would,
// and can fail at a chosen place: what a reader of a source must cope with.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>

#include "core/format/Archive.h"

namespace kvalitor::fakes {

class TrickleSource : public ByteSource {
public:
    TrickleSource(std::string bytes, std::size_t piece, std::size_t failAt = std::string::npos)
        : bytes(std::move(bytes)), piece(piece), failAt(failAt) {}

    std::ptrdiff_t ReadSome(char* to, std::size_t n) override {
        ++calls;
        if (at >= failAt)
            return -1;
        const std::size_t take = std::min({n, piece, bytes.size() - at, failAt - at});
        std::memcpy(to, bytes.data() + at, take);
        at += take;
        return static_cast<std::ptrdiff_t>(take);
    }

    std::size_t Given() const { return at; }
    int calls = 0;

private:
    std::string bytes;
    std::size_t piece;
    std::size_t failAt;
    std::size_t at = 0;
};

} // namespace kvalitor::fakes
