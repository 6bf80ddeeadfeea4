// The questions of an exam in their order. The questions themselves lie in blocks of many (a
// file's questions in one), so a load makes no allocation of its own for each question; the
// order is a list of pointers. A question never moves while it is in the list: a Question* stays
// valid across inserts and removals of other questions, and reordering moves only pointers.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "core/model/Question.h"

namespace kvalitor {

class QuestionList {
public:
    using const_iterator = std::vector<Question*>::const_iterator;

    QuestionList() = default;
    QuestionList(const QuestionList&) = delete;
    QuestionList& operator=(const QuestionList&) = delete;
    QuestionList(QuestionList&& other) noexcept;
    QuestionList& operator=(QuestionList&& other) noexcept;
    ~QuestionList();

    std::size_t size() const { return order.size(); }
    bool empty() const { return order.empty(); }
    // As a list of owning pointers reads: the question is changed through a const list too.
    Question* operator[](std::size_t index) const { return order[index]; }
    Question* front() const { return order.front(); }
    Question* back() const { return order.back(); }
    const_iterator begin() const { return order.begin(); }
    const_iterator end() const { return order.end(); }

    // Room for `count` questions in all, in one block (a file's questions).
    void reserve(std::size_t count);
    // A question made from `args` at `index` (0 .. size()).
    template <class... Args> Question& emplace(std::size_t index, Args&&... args) {
        Question* slot = FreeSlot();
        if (order.size() == order.capacity())
            order.reserve(order.size() * 2 + 1); // the insert below cannot throw
        new (slot) Question(std::forward<Args>(args)...);
        order.insert(order.begin() + static_cast<std::ptrdiff_t>(index), slot);
        freed.pop_back();
        return *slot;
    }
    template <class... Args> Question& emplace_back(Args&&... args) {
        return emplace(order.size(), std::forward<Args>(args)...);
    }
    void erase(std::size_t index);
    void pop_back() { erase(order.size() - 1); }
    // Keeps the questions `keep` says yes to, in their order; one pass however many go.
    template <class Keep> void KeepOnly(const Keep& keep) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < order.size(); ++i) {
            if (keep(i, *order[i]))
                order[kept++] = order[i];
            else
                Destroy(order[i]);
        }
        order.resize(kept);
    }
    // Shorter by removing from the end, or longer by default questions.
    void resize(std::size_t count);
    void clear() noexcept;
    void Swap(std::size_t a, std::size_t b) { std::swap(order[a], order[b]); }

private:
    struct Block {
        Question* first;
        std::size_t capacity;
    };

    // A slot on top of `freed`, which is left there until the question is made in it.
    Question* FreeSlot();
    void AddBlock(std::size_t capacity);
    void Destroy(Question* question) noexcept;
    void TakeFrom(QuestionList& other) noexcept;
    void ReleaseAll() noexcept;
    std::size_t SlotCount() const noexcept; // in all blocks

    std::vector<Question*> order;
    std::vector<Block> blocks;
    std::vector<Question*> freed; // slots of no question, the next one taken last
};

} // namespace kvalitor
