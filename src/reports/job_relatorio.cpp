#include "reports/job_relatorio.h"

#include <QFile>
#include <QFileInfo>
#include <exception>
#include <new>

#include "common/encerramento.h"
#include "common/erros.h"
#include "platform/message_box.h"
#include "reports/engine/project.h"

namespace {

void mostrarFalha(const QString& prefixoErro, const QString& mensagem) {
    platform::showMessage(prefixoErro + mensagem, platform::MessageIcon::Error);
    registrarFalha();
}

}  // namespace

void executarJobRelatorio(const QString& prefixoErro, const std::function<void()>& passos) {
    try {
        passos();
    } catch (const Erro& erro) {
        mostrarFalha(prefixoErro, erro.mensagem());
    } catch (const std::bad_alloc&) {
        mostrarFalha(prefixoErro, QStringLiteral("Memória insuficiente."));
    } catch (const std::exception& erro) {
        mostrarFalha(prefixoErro, QString::fromLocal8Bit(erro.what()));
    }
    encerrarPrograma();
}

void apagarSemFalhar(const QString& caminho) {
    if (QFileInfo(caminho).isFile()) {
        QFile::remove(caminho);
    }
}

void gerarPdf(engine::Project& projeto, const QString& caminhoPdf) {
    apagarSemFalhar(caminhoPdf);
    projeto.close();
    projeto.open();
    projeto.executeToPdf(caminhoPdf);
    projeto.close();
}
