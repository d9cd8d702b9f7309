/*
 * Saves the open report as a PDF by one of two routes: a PDF file is copied byte for byte, and any
 * other report is loaded again as a print copy and laid out into a new PDF. Both ask for the
 * destination through the same dialog, stop silently when none is given, and end with a message
 * box telling success or failure.
 */
#include "viewer/salvar_relatorio.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "base/erros.h"
#include "base/mensagem_erro.h"
#include "common/arquivos.h"
#include "platform/dialogs.h"
#include "platform/message_box.h"
#include "platform/replace_file.h"
#include "viewer/core/carregar_documento_relatorio.h"
#include "viewer/core/nome_pdf_relatorio.h"
#include "viewer/core/paginas_texto.h"
#include "viewer/mensagens_visor.h"

namespace {

const QString kSucesso = QStringLiteral("Documento salvo com sucesso.");
const QString kFalha = QStringLiteral("Erro ao salvar documento.");

void mostrarErro(const QString& motivo) {
    platform::showMessage(kFalha + QStringLiteral("\r\nErro: ") + motivo,
                          platform::MessageIcon::Error);
}

std::optional<QString> perguntarDestino(QWidget* janela, const QString& arquivo) {
    const QString documentos = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    platform::FileDialogOptions opcoes;
    opcoes.title = QStringLiteral("Salvar como");
    // The suggestion is the report's base name with .pdf added, inside the Documents folder.
    opcoes.suggested =
        QDir(documentos).filePath(nomeBaseRelatorio(arquivo) + QStringLiteral(".pdf"));
    opcoes.filter = QStringLiteral("PDF (*.pdf)");
    return platform::askSaveFileName(janela, opcoes);
}

// The PDF is read whole and written in one replacement, so saving it onto
// itself leaves it as it was.
void copiarPdf(QWidget* janela, const QString& arquivo) {
    const std::optional<QString> destino = perguntarDestino(janela, arquivo);
    if (!destino) {
        return;
    }
    try {
        QString erro;
        // The source is read before the replacement starts, so a failed read throws to the handler
        // below with the destination untouched.
        if (platform::replaceFile(*destino, lerArquivoInteiro(arquivo), &erro)) {
            platform::showMessage(kSucesso);
        } else {
            platform::showMessage(kFalha, platform::MessageIcon::Error);
        }
    } catch (const std::exception& erro) {
        mostrarErro(mensagemErro(erro));
    }
}

void exportarCopiaImpressao(QWidget* janela, const RelatorioAberto& relatorio) {
    DocumentoRelatorio copia;
    try {
        // Loaded before the dialog opens, so a report that cannot be read fails before the user
        // has picked a name.
        copia = carregarCopiaImpressao(relatorio.arquivo);
    } catch (const ErroEntradaSaida& erro) {
        mostrarErro(mensagemErro(erro));  // the report went away meanwhile
        return;
    } catch (const std::exception&) {
        platform::showMessage(kMensagemSemImpressora, platform::MessageIcon::Error);
        return;
    }
    const std::optional<QString> destino = perguntarDestino(janela, relatorio.arquivo);
    if (!destino) {
        return;
    }
    OpcoesPaginasTexto opcoes;
    opcoes.papelMm = relatorio.papelMm;
    opcoes.titulo = nomeBaseRelatorio(relatorio.arquivo);
    QString erro;
    // Rich text wins when the copy has any. The two exporters report differently: one returns a
    // bool, the other a number that is negative on failure, so zero still counts as saved.
    const bool salvo = !copia.rtf.isEmpty()
                           ? exportarTextoRicoPdf(copia.rtf, *destino, opcoes, &erro)
                           : exportarTextoPdf(copia.texto, *destino, opcoes, &erro) >= 0;
    if (salvo) {
        platform::showMessage(kSucesso);
    } else {
        mostrarErro(erro);
    }
}

}  // namespace

void salvarRelatorio(QWidget* janela, const RelatorioAberto& relatorio) {
    // isFile() is false for a folder as well as for a missing path. The file can still vanish
    // after this check, so both routes handle read errors themselves.
    if (!QFileInfo(relatorio.arquivo).isFile()) {
        avisarArquivoNaoEncontrado(relatorio.arquivo);
        return;
    }
    if (relatorio.pdf) {
        copiarPdf(janela, relatorio.arquivo);
    } else {
        exportarCopiaImpressao(janela, relatorio);
    }
}
