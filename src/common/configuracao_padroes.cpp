#include "common/configuracao_padroes.h"

#include "platform/code_page.h"

namespace {

// Built-in defaults of the settings, by name. A module adds its own lines.
const PadraoConfiguracao kPadroes[] = {
    // Code page of request and result files: the system's ANSI code page on
    // Windows, Windows-1252 elsewhere.
    {"CODEPAGE", "", platform::defaultCodePageName},
    // Extra CA bundle (PEM) the e-mail sender trusts besides the system store.
    {"SMTP_CA_FILE", ""},
    // Seconds the SMTP server has for each reply (1-3600), and for the reply
    // to the end of the message, which it may give only after scanning it.
    {"SMTP_TIMEOUT", "60"},
    {"SMTP_DATA_TIMEOUT", "600"},
    // FTP upload server (mode FTP); argument 6 overrides the password.
    {"FTP_HOST", "ftp.ovix.com.br"},
    {"FTP_FALLBACK_ADDRESS", "203.0.113.10"},
    {"FTP_PORT", "21"},
    {"FTP_USER", "ovixclientes"},
    {"FTP_PASSWORD", "Ov7k2q"},
    // Seconds to reach the FTP server and log in; seconds a command or a
    // transfer may go without progress.
    {"FTP_CONNECT_TIMEOUT", "30"},
    {"FTP_STALL_TIMEOUT", "60"},
    // Milliseconds the SMS modem has to answer each AT command (1-600000).
    {"SMS_AT_TIMEOUT_MS", "10000"},
    // CNPJ lookup: "captcha" (the service at CNPJ_SERVICE_URL) or "aberto"
    // (the open-data service at CNPJ_OPEN_URL, no captcha); the window
    // closes CNPJ_COUNTDOWN_MS after a successful query.
    {"CNPJ_PROVIDER", "captcha"},
    {"CNPJ_SERVICE_URL", ""},
    {"CNPJ_OPEN_URL", "https://receitaws.com.br/v1/cnpj/"},
    {"CNPJ_COUNTDOWN_MS", "120000"},
    // The maker's web address and telephone in the report viewer's caption.
    {"FABRICANTE_SITE", "www.ovix.com.br"},
    {"FABRICANTE_TELEFONE", ""},
    // Print queue of the report preview; empty: the system's default printer.
    {"PRINTER", ""},
    // Paper of text reports laid out for PDF (A4, Letter, Legal, ...); empty:
    // the print queue's default paper, or A4 without a printer.
    {"PAPER", ""},
};

}  // namespace

QString padraoConfiguracao(const QString& nome) {
    for (const PadraoConfiguracao& padrao : kPadroes) {
        if (nome == QLatin1String(padrao.nome)) {
            return padrao.valorDaPlataforma != nullptr ? padrao.valorDaPlataforma()
                                                       : QString::fromUtf8(padrao.valor);
        }
    }
    return QString();
}
