// A received message read back the way a mail reader shows it (GMime):
// decoded headers, body text and attachments.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

struct AnexoLido {
    QString nome;
    QString tipo;      // "application/pdf"
    QByteArray bytes;  // decoded content
};

struct MensagemLida {
    QString de, para, copia, assunto;
    QStringList cabecalhos;  // header names, in order
    QString confirmacao;     // Disposition-Notification-To
    QString recibo;          // Read-Receipt-To
    bool temCorpo = false;
    QString corpo;             // decoded text of the text part
    QString tipoCorpo;         // "text/plain; charset=..."
    QString codificacaoCorpo;  // Content-Transfer-Encoding of the body
    QList<AnexoLido> anexos;
    QString cabecalho(const QString& nome) const;  // raw value, "" when absent
    QByteArray bruto;
};

MensagemLida lerMensagem(const QByteArray& bytes);
