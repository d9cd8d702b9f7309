#include "launcher/janela_inicial.h"

#include "common/argumentos.h"
#include "launcher/frm_relato.h"
#include "launcher/tabela_modos.h"

QList<JanelaDoModo> janelasDoModo(const QString& modo, const QString& argumento3) {
    QList<JanelaDoModo> janelas;
    if (modo == QLatin1String("RELATORIO")) {
        janelas.append(maiusculasAscii(argumento3) != QLatin1String("P")
                           ? JanelaDoModo::Visualizador
                           : JanelaDoModo::Espera);
    }
    if (modo == QLatin1String("FTP")) {
        janelas.append(JanelaDoModo::Ftp);
    }
    if (modo == QLatin1String("SMS")) {
        janelas.append(JanelaDoModo::Sms);
    }
    if (modo == QLatin1String("CNPJ")) {
        janelas.append(JanelaDoModo::Cnpj);
    }
    // Any text that is no piece of this list gets the waiting window; a piece
    // that is none of its keywords ("FT", "REL") gets no window at all.
    if (modo.isEmpty() || !QStringLiteral("RELATORIO,FTP,SMS").contains(modo)) {
        janelas.append(JanelaDoModo::Espera);
    }
    return janelas;
}

namespace {

QWidget* criarJanela(JanelaDoModo janela) {
    switch (janela) {
        case JanelaDoModo::Espera:
            return new Tfrm_relato();
        case JanelaDoModo::Visualizador:
            return criarJanelaDoModo(QStringLiteral("RELATORIO"));
        case JanelaDoModo::Ftp:
            return criarJanelaDoModo(QStringLiteral("FTP"));
        case JanelaDoModo::Sms:
            return criarJanelaDoModo(QStringLiteral("SMS"));
        case JanelaDoModo::Cnpj:
            return criarJanelaDoModo(QStringLiteral("CNPJ"));
    }
    return nullptr;
}

}  // namespace

QWidget* criarJanelasIniciais() {
    QWidget* principal = nullptr;
    for (JanelaDoModo tipo : janelasDoModo(normalizarModo(argumento(1)), argumento(3))) {
        QWidget* janela = criarJanela(tipo);
        if (janela == nullptr) {
            // A window this build lacks has said so; nothing else is created.
            delete principal;
            return nullptr;
        }
        if (principal == nullptr) {
            principal = janela;
        } else {
            janela->setParent(principal, janela->windowFlags());  // owned, never shown
        }
    }
    return principal;
}
