// The allocator off Windows: glibc's knobs where the C library is glibc.
#include "platform/allocator.h"

#include <QtGlobal>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace platform {

void keepFreedMemory() {
#ifdef __GLIBC__
    static const bool done = [] {
        mallopt(M_TOP_PAD, 64 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);
        return true;
    }();
    Q_UNUSED(done);
#endif
}

}  // namespace platform
