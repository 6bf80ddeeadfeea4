#include "core/model/CompactText.h"

#ifndef _WIN32
#include <sys/mman.h>
#endif

#include <algorithm>
#include <cstring>
#include <new>
#include <ostream>
#include <stdexcept>

namespace kvalitor {

namespace {

// A block this large (a large exam's texts) is laid out on huge pages where the system has them:
// filling it then costs a few page faults instead of one for every 4 KB.
constexpr std::size_t HugePage = 2 * 1024 * 1024;
constexpr std::size_t LargeBlock = 4 * HugePage;

} // namespace

CompactText::Block* CompactText::Block::Make(std::size_t bytes) {
    if (bytes > MaxBytes)
        throw std::length_error("text too long");
    // The bytes are left as they come: large room is given as pages not yet touched.
    const std::size_t total = sizeof(Block) + bytes;
    if (total < LargeBlock)
        return new (::operator new(total)) Block;
    void* raw = ::operator new (total, std::align_val_t{HugePage});
#ifndef _WIN32
    madvise(raw, total / HugePage * HugePage, MADV_HUGEPAGE); // a hint: pages as they come else
#endif
    Block* block = new (raw) Block;
    block->large = true;
    return block;
}

void CompactText::Block::Release() {
    if (refs.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        const bool wasLarge = large;
        this->~Block();
        if (wasLarge)
            ::operator delete (this, std::align_val_t{HugePage});
        else
            ::operator delete(this);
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

CompactText::CompactText(CompactText&& other) noexcept
    : block(other.block), offset(other.offset), length(other.length) {
    other.block = nullptr;
    other.offset = 0;
    other.length = 0;
}

CompactText& CompactText::operator=(const CompactText& other) noexcept {
    if (other.block)
        other.block->Hold();
    if (block)
        block->Release();
    block = other.block;
    offset = other.offset;
    length = other.length;
    return *this;
}

CompactText& CompactText::operator=(CompactText&& other) noexcept {
    if (this != &other) {
        if (block)
            block->Release();
        block = other.block;
        offset = other.offset;
        length = other.length;
        other.block = nullptr;
        other.offset = 0;
        other.length = 0;
    }
    return *this;
}

CompactText::~CompactText() {
    if (block)
        block->Release();
}

std::ostream& operator<<(std::ostream& out, const CompactText& text) {
    return out << text.View();
}

TextBlockBuilder::TextBlockBuilder(std::size_t room)
    : block(CompactText::Block::Make(std::min(room, CompactText::MaxBytes))),
      capacity(std::min(room, CompactText::MaxBytes)) {}

TextBlockBuilder::~TextBlockBuilder() {
    block->Release();
}

} // namespace kvalitor
