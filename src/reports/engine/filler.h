// The fill: template + published datasets + parameters -> page model. Lays
// out the bands (title, page header, column header, one detail per record of
// the main dataset, summary, page footer), stretches bands whose texts wrap,
// fills detail columns across, then rows, then pages. Uses the same font
// metrics as the page painter. Main thread (fonts).
#pragma once

#include <functional>

#include "reports/engine/connections.h"
#include "reports/engine/page_model.h"
#include "reports/engine/parameters.h"
#include "reports/engine/template_model.h"

namespace engine {

// Told the number of each page as it is started (for status windows).
using PageProgress = std::function<void(int pageNumber)>;

// Throws ErroModelo (file and line) for a connection or field the
// datasets do not have; everything else renders what it can.
Document fill(const Template& report, const Connections& connections, const Parameters& parameters,
              const PageProgress& progress = {});

}  // namespace engine
