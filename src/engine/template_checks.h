// Geometry checks of a loaded template: the margins leave a printable area,
// the columns fit, every element lies inside its band and the bands leave
// room for a detail on every page. Stateless; any thread.
#pragma once

#include <QString>
#include <functional>

#include "engine/template_model.h"

namespace engine {

// Calls fail(line, problem) for the first fault found; fail must throw.
void checkTemplate(const Template& report,
                   const std::function<void(qint64 line, const QString& problem)>& fail);

// Width of one detail column in mm.
double columnWidth(const PageSetup& page);

}  // namespace engine
