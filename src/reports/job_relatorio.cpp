/*
 * Runs a report job's steps under one error handler and drives a project through a fresh open into
 * preview pages or a PDF. The output functions let errors out, so the job's own handler decides
 * what the user sees.
 */
#include "reports/job_relatorio.h"

#include <QFile>
#include <QFileInfo>
#include <exception>

#include "base/mensagem_erro.h"
#include "common/encerramento.h"
#include "engine/project.h"
#include "platform/message_box.h"
#include "ui/status_window.h"

void executarJobRelatorio(const QString& prefixoErro, const std::function<void()>& passos) {
    try {
        passos();
    } catch (const std::exception& erro) {
        platform::showMessage(prefixoErro + mensagemErro(erro), platform::MessageIcon::Error);
        registrarFalha();
    }
    encerrarPrograma();
}

// The isFile test leaves a folder of that name alone.
void apagarSemFalhar(const QString& caminho) {
    if (QFileInfo(caminho).isFile()) {
        QFile::remove(caminho);
    }
}

// Unlike executarParaPdf, this does not close the project at the end, because the returned report
// still reads from it.
engine::PagedReport gerarPaginas(engine::Project& projeto, const char* textoStatus) {
    projeto.close();
    projeto.open();
    ui::StatusWindow status(QStringLiteral("Report Status"), QString::fromUtf8(textoStatus));
    return projeto.executeToPages([&status](int pagina) { status.page(pagina); });
}

// When the old PDF cannot be deleted the run still goes on, and executarParaPdf then tries to
// replace it.
void gerarPdf(engine::Project& projeto, const QString& caminhoPdf, const char* textoStatus) {
    apagarSemFalhar(caminhoPdf);
    executarParaPdf(projeto, caminhoPdf, textoStatus);
}

void executarParaPdf(engine::Project& projeto, const QString& caminhoPdf, const char* textoStatus) {
    projeto.close();
    projeto.open();
    // The status window stays up while the pages are written.
    ui::StatusWindow status(QStringLiteral("Report Status"), QString::fromUtf8(textoStatus));
    projeto.executeToPdf(caminhoPdf, [&status](int pagina) { status.page(pagina); });
    projeto.close();
}
