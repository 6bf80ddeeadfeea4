#include "core/model/LargeRoom.h"

#ifndef _WIN32
#include <sys/mman.h>
#endif

#include <array>
#include <atomic>
#include <new>

namespace kvalitor::largeroom {

namespace {

void* Allocate(std::size_t bytes) {
    void* room = ::operator new (bytes, std::align_val_t{HugePage});
#ifndef _WIN32
    madvise(room, bytes / HugePage * HugePage, MADV_HUGEPAGE); // a hint: pages as they come else
#endif
    return room;
}

void Free(void* room) noexcept {
    ::operator delete (room, std::align_val_t{HugePage});
}

// Large rooms given back are kept, a few, for a later Take of about their size: an exam read
// again (the working copy of the exam just opened, a file reopened) then fills the pages the last
// one filled, where fresh pages cost the kernel a fault and a cleared page each. What is kept is
// bounded; marking it free to the kernel instead (MADV_FREE) cost more than the faults it saves.
class KeptRooms {
public:
    void* Take(std::size_t bytes) noexcept {
        Lock lock(busy);
        Room* best = nullptr;
        for (Room& kept : rooms)
            if (kept.room && kept.bytes >= bytes && kept.bytes - bytes <= bytes / 4 &&
                (!best || kept.bytes < best->bytes))
                best = &kept;
        if (!best)
            return nullptr;
        void* room = best->room;
        keptBytes -= best->bytes;
        *best = {};
        return room;
    }

    // Whether the room is kept; the caller frees it otherwise.
    bool Keep(void* room, std::size_t bytes) noexcept {
        if (bytes > MaxKeptBytes)
            return false;
        void* evicted[Slots] = {};
        std::size_t evictedCount = 0;
        {
            Lock lock(busy);
            if (shut)
                return false;
            // The oldest go first while the new one would not fit.
            while (keptBytes + bytes > MaxKeptBytes || rooms[next].room) {
                Room& oldest = rooms[next];
                if (oldest.room) {
                    evicted[evictedCount++] = oldest.room;
                    keptBytes -= oldest.bytes;
                    oldest = {};
                }
                next = (next + 1) % Slots;
            }
            rooms[next] = {room, bytes};
            keptBytes += bytes;
            next = (next + 1) % Slots;
        }
        for (std::size_t i = 0; i < evictedCount; ++i)
            Free(evicted[i]);
        return true;
    }

    // At exit: everything kept is freed, and what is given back later is freed at once.
    void Shut() noexcept {
        Lock lock(busy);
        shut = true;
        for (Room& kept : rooms) {
            if (kept.room)
                Free(kept.room);
            kept = {};
        }
        keptBytes = 0;
    }

private:
    static constexpr std::size_t Slots = 4; // a file's texts, questions and answers, and one more
    static constexpr std::size_t MaxKeptBytes = std::size_t{256} << 20;

    struct Room {
        void* room = nullptr;
        std::size_t bytes = 0;
    };
    // A spin lock: held for a few comparisons, and usable until the very end of the program.
    class Lock {
    public:
        explicit Lock(std::atomic_flag& flag) : flag(flag) {
            while (flag.test_and_set(std::memory_order_acquire))
                flag.wait(true, std::memory_order_relaxed);
        }
        ~Lock() {
            flag.clear(std::memory_order_release);
            flag.notify_one();
        }
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        std::atomic_flag& flag;
    };

    std::atomic_flag busy;
    std::array<Room, Slots> rooms{};
    std::size_t keptBytes = 0;
    std::size_t next = 0;
    bool shut = false;
};

// Nothing to destroy: rooms given back while the program's statics go are still handled.
constinit KeptRooms kept;

struct ShutAtExit {
    ~ShutAtExit() { kept.Shut(); }
} shutAtExit;

} // namespace

void* Take(std::size_t bytes) {
    if (bytes < LargeBytes)
        return ::operator new(bytes);
    if (void* room = kept.Take(bytes))
        return room;
    return Allocate(bytes);
}

void Give(void* room, std::size_t bytes) noexcept {
    if (bytes < LargeBytes)
        ::operator delete(room);
    else if (!kept.Keep(room, bytes))
        Free(room);
}

} // namespace kvalitor::largeroom
