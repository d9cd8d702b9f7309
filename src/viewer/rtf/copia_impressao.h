// The print copy of a text report: the report's raw text in which every
// "\fs4 \fs23 " (letter case ignored) becomes "\uc1\u945*", so that the
// rich text prints a Greek small alpha at each such place while the screen
// shows the report unchanged. Plain text changes only where it holds that
// sequence literally. Pure; any thread.
#pragma once

#include <QByteArray>

QByteArray prepararCopiaImpressao(QByteArray texto);
