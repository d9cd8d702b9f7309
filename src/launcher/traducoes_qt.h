// Qt's own texts in Portuguese (Brazil): the context menus of text boxes,
// the print and file dialogs, the standard buttons. Loaded by the program
// entry for every mode, before any window exists; main thread.
#pragma once

#include <QStringList>

class QCoreApplication;

// Where Qt's catalogues are looked for, in order: Qt's own translations
// folder (Debian's /usr/share/qt6/translations), then "translations" beside
// the program and the program's folder itself (a Windows deployment).
QStringList pastasTraducoesQt();

// Installs the pt_BR catalogue "qt" (which pulls in its modules), or
// "qtbase" where only that one is deployed, from the first folder holding
// one. Returns false, after a warning on standard error, when there is none:
// the program then runs with Qt's English texts.
bool carregarTraducoesQt(QCoreApplication& aplicacao);
