// Tuning of the C library's allocator for long document runs. Qt's PDF
// engine allocates and frees its buffers for every page; glibc would hand
// that memory back to the system each time and fault it in again, which
// doubles the cost of a long report. One file per platform: allocator_win.cpp
// (the C runtime has no such knobs), allocator_posix.cpp. Any thread; takes
// effect once.
#pragma once

namespace platform {

// Grows the heap in large steps and keeps what is freed (pages never
// touched cost no memory). Does nothing where the allocator has no such knobs.
void keepFreedMemory();

}  // namespace platform
