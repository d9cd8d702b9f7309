// Whether windows can be shown at all: a desktop session on Windows, an X11
// or Wayland display elsewhere. Without one the program runs unattended
// (unattended.h). One file per platform: display_win.cpp,
// display_posix.cpp. Any thread.
#pragma once

namespace platform {

bool displayAvailable();

}  // namespace platform
