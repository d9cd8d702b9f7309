// Fonts named by templates: Windows families (Arial, Courier New, Times New
// Roman, ...) are mapped to metric-compatible faces present on this system
// (Liberation through fontconfig on Linux) so a template lays out the same
// everywhere, and the faces are ones the PDF writer can embed. Main thread.
#pragma once

#include <QFont>

#include "engine/template_model.h"

namespace engine {

// The font for spec at the layout resolution (pixel size in dots).
QFont layoutFont(const FontSpec& spec);
// The family actually used for a template's family name.
QString resolvedFamily(const QString& family);

}  // namespace engine
