#include "ftp/carimbo_data_hora.h"

namespace {

// The long time format without its time-zone fields: Windows' long time
// ("HH:mm:ss") has none, while the locale data used elsewhere adds one.
QString formatoHoraLonga(const QLocale& locale) {
    QString formato = locale.timeFormat(QLocale::LongFormat);
    if (formato.contains(u'\'')) {
        return formato;  // quoted text: left as the locale wrote it
    }
    formato.remove(u't');
    return formato.simplified();
}

}  // namespace

QString carimboDataHora(const QDateTime& momento, const QLocale& locale) {
    return locale.toString(momento.date(), QLocale::ShortFormat) + u' ' +
           locale.toString(momento.time(), formatoHoraLonga(locale));
}

// QLocale() is the user's locale unless a test has set another default.
QString dataHoraAtual() {
    return carimboDataHora(QDateTime::currentDateTime(), QLocale());
}
