/*
 * Makes and gives back the counted blocks behind texts. Each block is one largeroom allocation
 * with its header in front of the bytes, returned when its count reaches zero. A copy shares the
 * block and adds a hold. The builder takes AdvanceHolds at once and, when it ends, returns the
 * unmade ones plus its own.
 */
#include "core/model/CompactText.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <ostream>
#include <stdexcept>

#include "core/model/LargeRoom.h"

namespace kvalitor {

CompactText::Block* CompactText::Block::Make(std::size_t bytes) {
    if (bytes > MaxBytes)
        throw std::length_error("text too long");
    const std::size_t total = sizeof(Block) + bytes;
    Block* block = new (largeroom::Take(total)) Block;
    block->bytes = total;
    return block;
}

void CompactText::Block::Release(std::size_t count) {
    // fetch_sub returns the count before the subtraction, so equality means these were the last
    // holds: 3 held and 3 released frees the block.
    if (refs.fetch_sub(count, std::memory_order_acq_rel) == count) {
        const std::size_t total = bytes;
        this->~Block();
        largeroom::Give(this, total);
    }
}

CompactText::CompactText(std::string_view text) {
    if (text.empty())
        return;
    block = Block::Make(text.size());
    std::memcpy(block->Bytes(), text.data(), text.size());
    length = static_cast<std::uint32_t>(text.size());
}

CompactText::CompactText(const CompactText& other) noexcept
    : block(other.block), offset(other.offset), length(other.length) {
    if (block)
        block->Hold();
}

CompactText& CompactText::operator=(const CompactText& other) noexcept {
    // The other block is held before this one is released, so self-assignment never frees a block
    // still in use.
    if (other.block)
        other.block->Hold();
    if (block)
        block->Release();
    block = other.block;
    offset = other.offset;
    length = other.length;
    return *this;
}

std::ostream& operator<<(std::ostream& out, const CompactText& text) {
    return out << text.View();
}

TextBlockBuilder::TextBlockBuilder(std::size_t room)
    : block(CompactText::Block::Make(std::min(room, CompactText::MaxBytes))),
      capacity(std::min(room, CompactText::MaxBytes)) {
    block->Hold(AdvanceHolds);
}

TextBlockBuilder::~TextBlockBuilder() {
    block->Release(unmade + 1);
}

} // namespace kvalitor
