// Which windows the program entry creates for a mode, and creating them.
// The first window created is the main window; the others stay hidden.
// Main thread only.
#pragma once

#include <QList>
#include <QString>

class QWidget;

enum class JanelaDoModo { Visualizador, Espera, Ftp, Sms, Cnpj };

// The windows, in creation order, for the normalised mode and argument 3.
QList<JanelaDoModo> janelasDoModo(const QString& modo, const QString& argumento3);

// Creates the windows of the current command line and returns the main
// window, or nullptr when the mode creates none (the program then ends).
QWidget* criarJanelasIniciais();
