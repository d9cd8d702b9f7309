/*
 * Settles from the environment and the display check whether the program runs unattended.
 */
#include "platform/unattended.h"

#include <QByteArray>
#include <QtGlobal>
#include <atomic>

#include "platform/display.h"

namespace platform {

namespace {

std::atomic<bool> unattended{false};

}  // namespace

void setUpUnattendedMode() {
    const bool requested = qgetenv("RELATORIOS_UNATTENDED") == "1";
    const bool headless = !displayAvailable();
    unattended = requested || headless;
    // A platform already named in the environment is kept, even without a display.
    if (headless && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}

bool isUnattended() {
    return unattended;
}

}  // namespace platform
