// Large rooms given back are kept for a later room of about their size: an exam read again fills
// the pages the last one filled.
#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "core/model/LargeRoom.h"

namespace kvalitor {
namespace {

// Far from any other test's sizes, and large still at half of it.
constexpr std::size_t Size = 3 * largeroom::LargeBytes + 12345;

TEST(LargeRoom, ARoomGivenBackServesTheNextOfAboutItsSize) {
    struct Case {
        std::size_t next;
        bool reused;
    };
    const Case cases[] = {
        {Size, true},
        {Size - Size / 8, true}, // a little smaller: the difference is within a quarter
        {Size / 2, false},       // far smaller: the room would be half wasted
        {Size + 1, false},       // larger: it would not fit
    };
    for (const Case& c : cases) {
        void* first = largeroom::Take(Size);
        std::memset(first, 1, Size);
        largeroom::Give(first, Size);
        void* second = largeroom::Take(c.next);
        EXPECT_EQ(second == first, c.reused) << c.next;
        std::memset(second, 2, c.next); // all of it is ours
        largeroom::Give(second, c.next);
    }
}

TEST(LargeRoom, MoreRoomsThanAreKeptAreAllFreedOrReused) {
    // Eight sizes a huge page apart, more than are kept.
    const auto sizeOf = [](int i) {
        return Size + static_cast<std::size_t>(i) * largeroom::HugePage;
    };
    std::vector<void*> rooms;
    for (int i = 0; i < 8; ++i)
        rooms.push_back(largeroom::Take(sizeOf(i)));
    for (int i = 0; i < 8; ++i)
        largeroom::Give(rooms[static_cast<std::size_t>(i)], sizeOf(i));
    // Under the address sanitizer a room freed twice or lost shows here and at exit.
    for (int i = 0; i < 8; ++i) {
        void* room = largeroom::Take(sizeOf(i));
        std::memset(room, 3, Size);
        largeroom::Give(room, sizeOf(i));
    }
}

TEST(LargeRoom, TwoThreadsNeverHoldTheSameRoom) {
    auto work = [](char mark, bool* clean) {
        for (int i = 0; i < 200; ++i) {
            auto* room = static_cast<char*>(largeroom::Take(Size));
            room[0] = mark;
            room[Size - 1] = mark;
            std::this_thread::yield();
            if (room[0] != mark || room[Size - 1] != mark)
                *clean = false;
            largeroom::Give(room, Size);
        }
    };
    bool firstClean = true, secondClean = true;
    std::thread first(work, 'a', &firstClean);
    std::thread second(work, 'b', &secondClean);
    first.join();
    second.join();
    EXPECT_TRUE(firstClean);
    EXPECT_TRUE(secondClean);
}

} // namespace
} // namespace kvalitor
