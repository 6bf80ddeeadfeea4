#include "core/model/LargeRoom.h"

#ifndef _WIN32
#include <sys/mman.h>
#endif

#include <new>

namespace kvalitor::largeroom {

void* Take(std::size_t bytes) {
    if (bytes < LargeBytes)
        return ::operator new(bytes);
    void* room = ::operator new (bytes, std::align_val_t{HugePage});
#ifndef _WIN32
    madvise(room, bytes / HugePage * HugePage, MADV_HUGEPAGE); // a hint: pages as they come else
#endif
    return room;
}

void Give(void* room, std::size_t bytes) noexcept {
    if (bytes < LargeBytes)
        ::operator delete(room);
    else
        ::operator delete (room, std::align_val_t{HugePage});
}

} // namespace kvalitor::largeroom
