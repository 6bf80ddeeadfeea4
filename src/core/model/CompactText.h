// A text of a question or an answer: bytes that never change in place (setting a text makes a
// new one), held by a counted block. The texts a file is read into are slices of one block for
// the whole file (TextBlockBuilder), so a load makes one allocation for them all; a text set
// afterwards gets a block of its own. A copy shares the block, so a question copied out of its
// document (an undo step, a question pasted into another exam) keeps its texts when the
// document goes, and copying costs no bytes.
#pragma once

#include <atomic>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <utility>

namespace kvalitor {

class CompactText {
public:
    CompactText() = default;
    // The bytes are copied into a block of their own.
    CompactText(std::string_view text);
    CompactText(const std::string& text) : CompactText(std::string_view(text)) {}
    CompactText(const char* text) : CompactText(std::string_view(text)) {}
    CompactText(const CompactText& other) noexcept;
    // Moves and the end are inline: a load moves every text it reads into its place.
    CompactText(CompactText&& other) noexcept
        : block(std::exchange(other.block, nullptr)), offset(std::exchange(other.offset, 0)),
          length(std::exchange(other.length, 0)) {}
    CompactText& operator=(const CompactText& other) noexcept;
    CompactText& operator=(CompactText&& other) noexcept {
        if (this != &other) {
            if (block)
                block->Release();
            block = std::exchange(other.block, nullptr);
            offset = std::exchange(other.offset, 0);
            length = std::exchange(other.length, 0);
        }
        return *this;
    }
    ~CompactText() {
        if (block)
            block->Release();
    }

    std::string_view View() const {
        return block ? std::string_view(block->Bytes() + offset, length) : std::string_view();
    }
    // Reads as the bytes it holds wherever a text is taken as a view.
    operator std::string_view() const { return View(); }
    std::string Str() const { return std::string(View()); }
    const char* data() const { return View().data(); }
    std::size_t size() const { return length; }
    bool empty() const { return length == 0; }

    friend bool operator==(const CompactText& a, const CompactText& b) {
        return a.View() == b.View();
    }
    friend bool operator==(const CompactText& a, std::string_view b) { return a.View() == b; }
    friend bool operator==(const CompactText& a, const std::string& b) { return a.View() == b; }
    friend bool operator==(const CompactText& a, const char* b) {
        return a.View() == std::string_view(b);
    }

    friend std::ostream& operator<<(std::ostream& out, const CompactText& text);

    // Whether two texts share one block (tests see that a copy made no bytes).
    bool SharesBlockWith(const CompactText& other) const {
        return block != nullptr && block == other.block;
    }

    // The largest text and the largest block: offsets and lengths are 32-bit, which keeps a
    // text to the size of a pointer and a half.
    static constexpr std::size_t MaxBytes = UINT32_MAX;

private:
    friend class TextBlockBuilder;
    friend class TextRelease;

    struct Block {
        std::atomic<std::size_t> refs{1};
        std::size_t bytes = 0; // the room taken, this header with it
        char* Bytes() { return reinterpret_cast<char*>(this + 1); }
        static Block* Make(std::size_t bytes);
        void Hold(std::size_t count = 1) { refs.fetch_add(count, std::memory_order_relaxed); }
        void Release(std::size_t count = 1);
    };

    CompactText(Block* held, std::uint32_t offset, std::uint32_t length)
        : block(held), offset(offset), length(length) {}

    Block* block = nullptr; // none for an empty text
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
};

// Fills one block with many texts, each made once in its place: the file reader's texts.
class TextBlockBuilder {
public:
    // Room for `room` bytes (at most MaxBytes); the pages the texts never reach are never
    // touched, so room that stays unused costs no memory in use.
    explicit TextBlockBuilder(std::size_t room);
    TextBlockBuilder(const TextBlockBuilder&) = delete;
    TextBlockBuilder& operator=(const TextBlockBuilder&) = delete;
    ~TextBlockBuilder();

    // A text of `bytes.size()` bytes written by `fill(char* out)`; in a block of its own when the
    // shared block has no room left.
    template <class Fill> CompactText Make(std::size_t bytes, const Fill& fill) {
        if (bytes == 0)
            return {};
        if (bytes > capacity - used)
            return MakeApart(bytes, fill);
        fill(block->Bytes() + used);
        --unmade;
        const std::size_t offset = used;
        used += bytes;
        // Made in the return itself: a named text would be copied out, a hold taken and given.
        return CompactText(block, static_cast<std::uint32_t>(offset),
                           static_cast<std::uint32_t>(bytes));
    }

    std::size_t Used() const { return used; }

private:
    template <class Fill> static CompactText MakeApart(std::size_t bytes, const Fill& fill) {
        CompactText::Block* own = CompactText::Block::Make(bytes);
        try {
            fill(own->Bytes());
        } catch (...) {
            own->Release();
            throw;
        }
        return CompactText(own, 0, static_cast<std::uint32_t>(bytes));
    }

    // The builder holds a count for every text it may yet make, taken at once and given back
    // for those it did not make when it ends: a text costs no count of its own as it is made.
    static constexpr std::size_t AdvanceHolds = std::size_t{1} << 48;

    CompactText::Block* block;
    std::size_t capacity;
    std::size_t used = 0;
    std::size_t unmade = AdvanceHolds;
};

// Gives back the holds of many texts together: a document's texts share one block, and giving
// each hold back on its own would cost every text a locked decrement as the document goes.
class TextRelease {
public:
    TextRelease() = default;
    TextRelease(const TextRelease&) = delete;
    TextRelease& operator=(const TextRelease&) = delete;
    ~TextRelease() {
        GiveBack(current);
        GiveBack(other);
    }

    // Leaves `text` empty; its hold is given back with the others of its block.
    void Take(CompactText& text) noexcept {
        CompactText::Block* block = text.block;
        if (block == nullptr)
            return;
        text.block = nullptr;
        text.offset = 0;
        text.length = 0;
        if (block != current.block) {
            // A question's texts come from the file's block and from the shared defaults:
            // two blocks in turn, so the one before is kept too.
            std::swap(current, other);
            if (block != current.block) {
                GiveBack(current);
                current.block = block;
            }
        }
        ++current.count;
    }

private:
    struct Holds {
        CompactText::Block* block = nullptr;
        std::size_t count = 0;
    };
    static void GiveBack(Holds& holds) noexcept {
        if (holds.block != nullptr)
            holds.block->Release(holds.count);
        holds = {};
    }

    Holds current, other;
};

} // namespace kvalitor
