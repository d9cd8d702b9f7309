// The unattended flag: on when RELATORIOS_UNATTENDED is "1" or when no
// display is available (windows are then shown on Qt's offscreen platform).
// The program's start-up reads it once and, when it is on, installs the
// unattended driver (src/unattended) in place of the desktop's seams; nothing
// else asks. Set on the main thread before the QApplication exists.
#pragma once

namespace platform {

// Decides the mode from the environment; call before the QApplication is
// made (it selects the offscreen platform when needed).
void setUpUnattendedMode();
bool isUnattended();

}  // namespace platform
