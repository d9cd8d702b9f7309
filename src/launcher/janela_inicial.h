// Which windows the program entry creates for a mode, and creating them.
// The first window created is the main window; the others stay hidden.
// Main thread only.
#pragma once

#include <QList>
#include <QString>

#include "common/contexto_job.h"

class QWidget;

enum class JanelaInicial { Espera, DoModo };

// The windows, in creation order, for the normalised mode and argument 3.
QList<JanelaInicial> janelasDoModo(const QString& modo, const QString& argumento3);

// Creates the windows of the run described by contexto and returns the main
// window, or nullptr when the mode creates none (the program then ends).
QWidget* criarJanelasIniciais(const ContextoJob& contexto);
