#include "core/model/QuestionList.h"

#include <algorithm>
#include <utility>

#include "core/model/LargeRoom.h"

namespace kvalitor {

namespace {

constexpr std::size_t SmallestBlock = 16;

} // namespace

QuestionList::QuestionList(QuestionList&& other) noexcept {
    TakeFrom(other);
}

QuestionList& QuestionList::operator=(QuestionList&& other) noexcept {
    if (this != &other) {
        ReleaseAll();
        TakeFrom(other);
    }
    return *this;
}

QuestionList::~QuestionList() {
    ReleaseAll();
}

// Into an empty list: `other` is left empty.
void QuestionList::TakeFrom(QuestionList& other) noexcept {
    order = std::exchange(other.order, {});
    blocks = std::exchange(other.blocks, {});
    freed = std::exchange(other.freed, {});
}

void QuestionList::ReleaseAll() noexcept {
    clear();
    for (const Block& block : blocks)
        largeroom::Give(block.first, block.capacity * sizeof(Question));
    blocks.clear();
    freed.clear();
}

std::size_t QuestionList::SlotCount() const noexcept {
    std::size_t slots = 0;
    for (const Block& block : blocks)
        slots += block.capacity;
    return slots;
}

void QuestionList::AddBlock(std::size_t capacity) {
    // Every slot fits into `freed` at once, so a removal never allocates.
    blocks.reserve(blocks.size() + 1);
    freed.reserve(SlotCount() + capacity);
    auto* first = static_cast<Question*>(largeroom::Take(capacity * sizeof(Question)));
    blocks.push_back({first, capacity});
    // Taken from the back: the block's slots in their order.
    for (std::size_t i = capacity; i > 0; --i)
        freed.push_back(first + (i - 1));
}

void QuestionList::reserve(std::size_t count) {
    order.reserve(count);
    if (count > order.size() + freed.size())
        AddBlock(count - order.size() - freed.size());
}

Question* QuestionList::FreeSlot() {
    if (freed.empty())
        AddBlock(std::max(SmallestBlock, order.size()));
    return freed.back();
}

void QuestionList::Destroy(Question* question) noexcept {
    question->~Question();
    freed.push_back(question); // room for it was reserved when its block came
}

void QuestionList::erase(std::size_t index) {
    Question* question = order[index];
    order.erase(order.begin() + static_cast<std::ptrdiff_t>(index));
    Destroy(question);
}

void QuestionList::resize(std::size_t count) {
    while (order.size() > count) {
        Destroy(order.back());
        order.pop_back();
    }
    reserve(count);
    while (order.size() < count)
        emplace_back();
}

void QuestionList::clear() noexcept {
    // The texts go back a block at a time: most of them share the file's block.
    TextRelease texts;
    for (Question* question : order) {
        question->GiveTexts(texts);
        Destroy(question);
    }
    order.clear();
}

} // namespace kvalitor
