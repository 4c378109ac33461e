// SPDX-License-Identifier: MIT
#include "platform/HbMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

// Asks glibc to trim with no padding kept at the heap's top.
void HbMemory::releaseFreePages()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
