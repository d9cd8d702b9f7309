/*
 * Converts the job's report to PDF in two ordered steps, generating it and then saving it, and
 * ends the program once both have returned. An exception from either step is recorded as a failure
 * and shown instead.
 */
#include "viewer/gerar_pdf_relatorio.h"

#include "base/mensagem_erro.h"
#include "common/encerramento.h"
#include "platform/message_box.h"
#include "viewer/core/conversao_relatorio.h"
#include "viewer/papel_fila.h"

namespace {

void avisarErro(const QString& mensagem) {
    platform::showMessage(mensagem, platform::MessageIcon::Error);
}

}  // namespace

void gerarPdfRelatorio(const ContextoJob& contexto) {
    try {
        ConversaoRelatorio visor(contexto, papelPadraoFila, avisarErro);
        visor.gerarPDFExterno();
        visor.salvarPDFExterno();
    } catch (const std::exception& erro) {
        // The waiting window stays open for the user to close.
        registrarFalha();
        avisarErro(QStringLiteral("Erro ao abrir relatorio: ") + mensagemErro(erro));
        // Leaving here skips encerrarPrograma, which would end the program.
        return;
    }
    encerrarPrograma();
}
