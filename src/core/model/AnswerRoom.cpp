#include "core/model/AnswerRoom.h"

#include <algorithm>
#include <functional>

#include "core/model/LargeRoom.h"

namespace kvalitor {

namespace {

// The first piece holds a small exam's answers; each next one is as large as all before, up to
// the largest, so a large exam takes a handful and at most half of the last is left unused.
constexpr std::size_t FirstPiece = 4096;
constexpr std::size_t LargestPiece = 16 * 1024 * 1024;

} // namespace

RoomAllocator<Answer> OpenAnswerRoom() {
    auto* room = new AnswerRoom;
    RoomAllocator<Answer> allocator(room);
    room->Release(); // the allocator's count is the one
    return allocator;
}

AnswerRoom::~AnswerRoom() {
    for (const Piece& piece : pieces)
        largeroom::Give(piece.bytes, piece.size);
}

void AnswerRoom::Release() noexcept {
    if (refs.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
}

void* AnswerRoom::Take(std::size_t bytes, std::size_t alignment) {
    if (!open || bytes == 0)
        return nullptr;
    if (!pieces.empty()) {
        Piece& last = pieces.back();
        const std::size_t at = (last.used + alignment - 1) / alignment * alignment;
        if (at <= last.size && bytes <= last.size - at) {
            last.used = at + bytes;
            return last.bytes + at;
        }
    }
    const std::size_t grown = pieces.empty() ? std::max(FirstPiece, expected)
                                             : std::min(pieces.back().size * 2, LargestPiece);
    const std::size_t size = std::max(grown, bytes);
    pieces.reserve(pieces.size() + 1); // nothing taken is lost when this throws
    pieces.push_back({static_cast<char*>(largeroom::Take(size)), size, bytes});
    return pieces.back().bytes;
}

bool AnswerRoom::Holds(const void* p) const noexcept {
    const std::less_equal<const void*> within; // ordered across unrelated pieces
    for (const Piece& piece : pieces)
        if (within(piece.bytes, p) && !within(piece.bytes + piece.size, p))
            return true;
    return false;
}

} // namespace kvalitor
