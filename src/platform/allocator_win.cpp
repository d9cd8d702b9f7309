// The allocator on Windows: the C runtime's heap has no such knobs.
#include "platform/allocator.h"

namespace platform {

void keepFreedMemory() {}

}  // namespace platform
