// Off Windows, windows need an X11 or Wayland display.
#include <QtGlobal>

#include "platform/display.h"

namespace platform {

bool displayAvailable() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

}  // namespace platform
