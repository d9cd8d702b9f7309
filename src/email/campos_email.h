// The twelve texts of one send, captured by copy when a sender is created
// (TEmail) and read only by the sender's worker thread afterwards.
#pragma once

#include <QString>
#include <QStringList>

struct CamposEmail {
    QString pTO;            // main recipient: one address text, never split
    QString pCC;            // copy recipients, "|" between them
    QString pBCC;           // blind-copy recipients, "|" between them
    QString pSENHA;         // account password; never written anywhere
    QString pFROM;          // sender address; also the login name
    QString pTITULO;        // subject
    QString pCORPO;         // body text, or the name of a file holding it
    QString pANEXO;         // attachment paths, "|" between them
    QString pPORTA;         // server port, decimal text
    QString pSMTP;          // server host name
    QString pSSL;           // security flag of the request; carried along, never consulted
    QString pConfiLeitura;  // "S" (any case): ask for read receipts
};

// The entries of a "|" list as the sender reads them: pegaCampo at 0, 1, ...,
// each trimmed, up to the first empty one.
QStringList camposDaLista(const QString& lista);
// A path of a request on this platform: "\" separators work off Windows too.
QString caminhoLocal(const QString& caminho);
// The platform's integer conversion of a request text: optional leading
// blanks and sign, then decimal digits, or hexadecimal after "$", "x" or
// "0x"; false when the text is anything else (the empty text included).
bool converterInteiro(const QString& texto, qint64* valor);
