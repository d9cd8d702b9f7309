// The e-mail request: one record of twelve texts, named after the INI keys
// that fill them. A value: carregarEmail (EMAIL mode, compose dialog) and the
// quote's reader return one, the job or dialog holds it and hands it to the
// sender (TEmail), which takes its own copy at construction; the sender's
// worker thread reads only that copy.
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
