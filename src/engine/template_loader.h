// Reads a template file (our XML format, docs/templates.md) into a validated
// template model. Every fault is an ErroModelo naming the file, the line and
// the problem. Stateless; main thread (fonts are not touched here).
#pragma once

#include <QByteArray>
#include <QString>

#include "engine/template_model.h"

namespace engine {

// Loads and validates the file at path. A missing or unreadable file is an
// ErroModelo as well ("... não encontrado").
Template loadTemplate(const QString& path);
// Parses template text; fileName is only used in messages.
Template parseTemplate(const QByteArray& xml, const QString& fileName);

// Where a template of the original layout name lives now: same folder and
// base name, ".xml" in place of ".rav", separators as on this system
// (".\dados\promissoria.rav" -> "dados/promissoria.xml").
QString templatePath(const QString& ravPath);

}  // namespace engine
