// The request of mode SMS, .\dados\sms.ini: the modem's communication
// parameters (section PARAMETROS) and the list of messages (sections SMS1,
// SMS2, ... up to the first missing number), each a number without blanks,
// parentheses, dots and hyphens and a text cut to 300 characters. Reading
// only; called on the SMS worker's thread, whose batch owns the list.
#pragma once

#include <QString>
#include <vector>

#include "common/arquivo_ini.h"

struct ParametrosSms {
    QString porta;       // "porta": serial device; must not be blank
    int modelo = 0;      // "modelo": 1 Daruma, 2 ZTE, 3 generic; must not be 0
    int velocidade = 0;  // "velocidade": bits per second; must not be 0
    // False when porta is blank or modelo or velocidade is 0.
    bool definidos() const;
};

// The request, relative to the current folder.
QString caminhoSmsIni();
// "porta", "modelo" and "velocidade"; a missing key or a number that is not
// one reads as empty or 0.
ParametrosSms lerParametrosSms(const ArquivoIni& ini);
// One message of the batch.
struct MensagemSms {
    // The number without blanks, parentheses, dots and hyphens, at most its
    // first kMaxTelefoneSms characters (a longer one is refused, see below).
    QString telefone;
    QString mensagem;  // the text, at most its first kMaxMensagemSms characters
    // The number is no number even without blanks, parentheses, dots and
    // hyphens, or longer than kMaxTelefoneSms characters: the message is
    // refused, its number never cut and sent (telefone_sms.h).
    bool telefoneRecusado = false;
};

// Characters of a message's text kept.
inline constexpr qsizetype kMaxMensagemSms = 300;

// One message per message section, in order (a section without a number or
// text is a message with that part empty).
std::vector<MensagemSms> carregarMensagensSms(const ArquivoIni& ini);
