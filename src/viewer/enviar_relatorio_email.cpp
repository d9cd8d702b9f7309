/*
 * Passes the open report to the e-mail dialog, either by its own path or by way of a PDF exported
 * from the text view. An exception from the export or the dialog is logged to stderr, and the user
 * sees one fixed message.
 */
#include "viewer/enviar_relatorio_email.h"

#include <QFileInfo>
#include <QTextEdit>
#include <cstdio>

#include "base/erros.h"
#include "base/mensagem_erro.h"
#include "email/frm_email.h"
#include "platform/message_box.h"
#include "viewer/core/nome_pdf_relatorio.h"
#include "viewer/core/paginas_texto.h"
#include "viewer/mensagens_visor.h"

namespace {

void mostrarDialogo(QWidget* janela, const QString& anexo) {
    TfrmEmail dialogo(janela);
    dialogo.vfEmailArq = anexo;
    dialogo.exec();
}

// The text view as it is shown, left margin 4 mm.
bool exportarVisao(const QTextEdit& visao, const RelatorioAberto& relatorio, QString* erro) {
    OpcoesPaginasTexto opcoes;
    opcoes.papelMm = relatorio.papelMm;
    opcoes.margensMm = QMarginsF(4.0, 0.0, 0.0, 0.0);
    opcoes.titulo = nomeBaseRelatorio(relatorio.arquivo);
    const QString destino = caminhoAnexoPadraoEmail();
    if (relatorio.rico) {
        return exportarDocumentoPdf(*visao.document(), destino, opcoes, erro);
    }
    // The plain export returns a number that is negative on failure, so zero still counts as
    // success.
    return exportarTextoPdf(visao.toPlainText(), destino, opcoes, erro) >= 0;
}

}  // namespace

void enviarRelatorioEmail(QWidget* janela, const RelatorioAberto& relatorio,
                          const QTextEdit& visao) {
    // Checked for a text report too, although its PDF is made from the view and not from this
    // file.
    if (!QFileInfo(relatorio.arquivo).isFile()) {
        avisarArquivoNaoEncontrado(relatorio.arquivo);
        return;
    }
    try {
        if (relatorio.pdf) {
            mostrarDialogo(janela, relatorio.arquivo);
            return;
        }
        QString erro;
        if (!exportarVisao(visao, relatorio, &erro)) {
            throw ErroEntradaSaida(erro);
        }
        // Must come after the export: the empty name leaves the dialog to its default attachment,
        // the file just written.
        mostrarDialogo(janela, QString());
    } catch (const std::exception& erro) {
        std::fprintf(stderr, "ERRO: %s\n", mensagemErro(erro).toUtf8().constData());
        platform::showMessage(kMensagemSemImpressora, platform::MessageIcon::Error);
    }
}
