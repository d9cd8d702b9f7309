// The request of mode SMS, .\dados\sms.ini: the modem's communication
// parameters (section PARAMETROS) and the messages (sections SMS1, SMS2,
// ... up to the first missing number) stored in cds_sms, the number
// without blanks, parentheses, dots and hyphens and the text cut to 300
// characters. Reading only; called on the SMS worker's thread.
#pragma once

#include <QSet>
#include <QString>

#include "common/arquivo_ini.h"
#include "engine/dataset.h"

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
// Empties cds_sms and appends one record per message section, in order;
// returns how many sections were read. recusados receives the record
// numbers (from 1) whose number is no number even without blanks,
// parentheses, dots and hyphens, or longer than 15 characters: those
// messages are refused, their numbers never cut (telefone_sms.h).
int carregarMensagensSms(const ArquivoIni& ini, engine::Dataset& cds_sms, QSet<int>& recusados);
