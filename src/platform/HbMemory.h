// SPDX-License-Identifier: MIT
#pragma once

// The C library keeps what a process frees for its next allocations, and gives the system
// back only the free top of its heap: pages freed between live blocks stay resident.
class HbMemory
{
public:
    // Hands every whole free page of the allocator back to the system (glibc's malloc_trim);
    // the memory stays usable and is faulted in again when next allocated. Where the C
    // library has no such call it does nothing.
    static void releaseFreePages();
};
