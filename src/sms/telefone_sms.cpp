/*
 * Strips the usual separators from a phone number and checks what remains; normalise first, since
 * telefoneValido refuses separators.
 */
#include "sms/telefone_sms.h"

QString normalizarTelefone(const QString& telefone) {
    QString numero;
    numero.reserve(telefone.size());
    for (const QChar c : telefone) {
        if (c != u' ' && c != u'(' && c != u')' && c != u'.' && c != u'-') {
            numero += c;
        }
    }
    return numero;
}

bool telefoneValido(const QString& telefone) {
    // A lone "+" has size 1 and inicio 1, so it fails like empty text.
    const qsizetype inicio = telefone.startsWith(u'+') ? 1 : 0;
    if (telefone.size() > kMaxTelefoneSms || telefone.size() <= inicio) {
        return false;
    }
    for (qsizetype i = inicio; i < telefone.size(); ++i) {
        // Compares with ASCII digits, so digits of other scripts are refused.
        if (telefone[i] < u'0' || telefone[i] > u'9') {
            return false;
        }
    }
    return true;
}
