// Room for many records at once (a large exam's texts, questions or answers). Room this large is
// laid out on huge pages where the system has them: filling it then costs a few page faults
// instead of one for every 4 KB. The bytes are left as they come, so room never used is never
// touched.
#pragma once

#include <cstddef>

namespace kvalitor::largeroom {

// Room of this size or more goes on huge pages.
constexpr std::size_t HugePage = 2 * 1024 * 1024;
constexpr std::size_t LargeBytes = 4 * HugePage;

// `bytes` of room aligned for any record; throws std::bad_alloc.
void* Take(std::size_t bytes);
// Gives back room taken with the same `bytes`.
void Give(void* room, std::size_t bytes) noexcept;

} // namespace kvalitor::largeroom
