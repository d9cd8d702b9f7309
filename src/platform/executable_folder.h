// The folder that holds the running program, with or without a Qt
// application object (settings are read before one exists). Any thread.
#pragma once

#include <QString>

namespace platform {

QString executableFolder();

}  // namespace platform
