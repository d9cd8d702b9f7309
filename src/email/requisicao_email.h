// vgEmail, the e-mail request of this process: one record of texts, empty
// at start, filled by carregarEmail (EMAIL mode, compose dialog) or by the
// quote's reader, read by whoever starts a sender. Main thread only.
#pragma once

#include <QString>

struct RequisicaoEmail {
    QString nome_arq;         // attachment paths joined by "|" (the quote: the PDF's base name)
    QString emailFrom;        // sender address, also the login name
    QString emailSenha;       // account password
    QString emailPorta;       // SMTP port, decimal text
    QString emailSmtp;        // SMTP server host name
    QString emailTo;          // recipient
    QString emailCC;          // copies, "|" between them
    QString emailBCC;         // blind copies, "|" between them
    QString emailTitulo;      // subject
    QString emailMsg;         // body, after quebraLinhas
    QString emailSSL;         // security flag, passed on unchanged
    QString confirmaLeitura;  // "S" (any case): read receipt
};

extern RequisicaoEmail vgEmail;
