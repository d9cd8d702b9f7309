#include "common/configuracao_padroes.h"

#include <iterator>

namespace {

// Built-in defaults of the settings, by name. A module adds its own lines.
const PadraoConfiguracao kPadroes[] = {
    {"CODEPAGE", "windows-1252"},
    // Extra CA bundle (PEM) the e-mail sender trusts besides the system store.
    {"SMTP_CA_FILE", ""},
    // FTP upload server (mode FTP); argument 6 overrides the password.
    {"FTP_HOST", "ftp.ovix.com.br"},
    {"FTP_FALLBACK_ADDRESS", "203.0.113.10"},
    {"FTP_PORT", "21"},
    {"FTP_USER", "ovixclientes"},
    {"FTP_PASSWORD", "Ov7k2q"},
    // Print queue of the report preview; empty: the system's default printer.
    {"PRINTER", ""},
};

}  // namespace

QString padraoConfiguracao(const QString& nome) {
    for (const PadraoConfiguracao& padrao : kPadroes) {
        if (nome == QLatin1String(padrao.nome)) {
            return QString::fromUtf8(padrao.valor);
        }
    }
    return QString();
}
