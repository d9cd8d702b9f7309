// Windows always has a desktop to show windows on.
#include "platform/display.h"

namespace platform {

bool displayAvailable() {
    return true;
}

}  // namespace platform
