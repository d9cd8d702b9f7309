// Time stamps of the FTP job's log and waiting marker: the short date, one
// blank and the long time, in the user's locale. Stateless; any thread.
#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

// The time stamp of momento in locale.
QString carimboDataHora(const QDateTime& momento, const QLocale& locale);
// The time stamp of now in the user's locale.
QString dataHoraAtual();
