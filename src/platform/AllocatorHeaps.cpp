#include "platform/AllocatorHeaps.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace pel {

void shareAllocatorHeaps()
{
#ifdef __GLIBC__
    // Two, so that a decoding thread and the window thread seldom wait for each other.
    mallopt(M_ARENA_MAX, 2);
#endif
}

} // namespace pel
