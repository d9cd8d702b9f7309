// The print copy of a text report: the report's raw text in which every
// "\fs4 \fs23 " (letter case ignored) becomes "\uc1\u945*", so that the
// rich text prints a Greek small alpha at each such place while the screen
// shows the report unchanged. Plain text changes only where it holds that
// sequence literally. Pure; any thread.
#pragma once

#include <QByteArray>
#include <QByteArrayView>

QByteArray prepararCopiaImpressao(QByteArray texto);

// The same copy made of a report read in parts: each part comes back
// prepared; the last bytes of a part that may begin a sequence wait for the
// next part, so a sequence cut between two parts is still replaced.
class CopiaImpressaoEmPartes {
  public:
    // The prepared bytes of parte; ultima flushes whatever waits.
    QByteArray preparar(QByteArrayView parte, bool ultima);

  private:
    QByteArray pendente_;
};
