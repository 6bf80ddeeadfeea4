// Where a question's answers are kept. The answers a file is read into lie in one room for the
// whole file, taken in a few large pieces, so a load makes no allocation of its own for each
// question's answers. The room takes answers only while the file is read; a list that grows later,
// or a copy of a list, is kept on the heap as any vector's. Each list holds a count on the room,
// so a question moved out of its document keeps its answers alive.
#pragma once

#include <atomic>
#include <cstddef>
#include <new>
#include <vector>

#include "core/model/Answer.h"

namespace kvalitor {

template <class T> class RoomAllocator;

class AnswerRoom {
public:
    void Hold() noexcept { refs.fetch_add(1, std::memory_order_relaxed); }
    void Release() noexcept;

    // `bytes` from the room while it is open (none once closed).
    void* Take(std::size_t bytes, std::size_t alignment);
    // The room expected in all: the first piece is taken this large (a large exam's answers in
    // one piece, on huge pages). Room never used is never touched.
    void Expect(std::size_t bytes) noexcept { expected = bytes; }
    // Whether the bytes at `p` are the room's (they are given back with the room).
    bool Holds(const void* p) const noexcept;
    // No more answers: lists that grow from now on go to the heap.
    void Close() noexcept { open = false; }

    // The pieces the room has taken (tests see that a load takes few).
    std::size_t PieceCount() const noexcept { return pieces.size(); }

private:
    struct Piece {
        char* bytes;
        std::size_t size;
        std::size_t used;
    };

    friend RoomAllocator<Answer> OpenAnswerRoom();

    AnswerRoom() = default;
    ~AnswerRoom();

    std::atomic<std::size_t> refs{1};
    bool open = true;
    std::size_t expected = 0;
    std::vector<Piece> pieces;
};

// A vector's allocator drawing on an answer room when it has one, on the heap otherwise. A copy
// of a list starts on the heap: the copy's answers are marked apart from the original's.
template <class T> class RoomAllocator {
public:
    using value_type = T;
    using propagate_on_container_move_assignment = std::true_type;
    using propagate_on_container_swap = std::true_type;
    using is_always_equal = std::false_type;

    RoomAllocator() noexcept = default;
    explicit RoomAllocator(AnswerRoom* room) noexcept : room(room) {
        if (room)
            room->Hold();
    }
    RoomAllocator(const RoomAllocator& other) noexcept : RoomAllocator(other.room) {}
    template <class U>
    RoomAllocator(const RoomAllocator<U>& other) noexcept : RoomAllocator(other.Room()) {}
    RoomAllocator(RoomAllocator&& other) noexcept : room(other.room) { other.room = nullptr; }
    RoomAllocator& operator=(RoomAllocator other) noexcept {
        std::swap(room, other.room);
        return *this;
    }
    ~RoomAllocator() {
        if (room)
            room->Release();
    }

    T* allocate(std::size_t n) {
        if (room)
            if (void* p = room->Take(n * sizeof(T), alignof(T)))
                return static_cast<T*>(p);
        return std::allocator<T>().allocate(n);
    }
    void deallocate(T* p, std::size_t n) noexcept {
        if (!room || !room->Holds(p))
            std::allocator<T>().deallocate(p, n);
    }
    RoomAllocator select_on_container_copy_construction() const noexcept { return {}; }

    AnswerRoom* Room() const noexcept { return room; }
    friend bool operator==(const RoomAllocator& a, const RoomAllocator& b) noexcept {
        return a.room == b.room;
    }

private:
    AnswerRoom* room = nullptr;
};

using AnswerList = std::vector<Answer, RoomAllocator<Answer>>;

// A new room that takes answers until it is closed, held by the allocator given.
RoomAllocator<Answer> OpenAnswerRoom();

} // namespace kvalitor
