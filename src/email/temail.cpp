#include "email/temail.h"

#include <QCoreApplication>
#include <QWidget>
#include <cstdio>

#include "base/erros.h"
#include "base/mensagem_erro.h"
#include "common/encerramento.h"
#include "email/dono_email.h"
#include "email/envio_email.h"

namespace {
QPointer<TEmail> vgEnvioAtual;
}

TEmail* envioEmailAtual() {
    return vgEnvioAtual.data();
}

TEmail::TEmail(const RequisicaoEmail& ppEmail, QWidget* ppFORM)
    : pEmail(ppEmail), pFORM(ppFORM), donoEhDialogo_(dynamic_cast<DonoEmail*>(ppFORM) != nullptr) {
    // Frees itself once Execute has returned and the main thread is free.
    connect(this, &QThread::finished, this, &QObject::deleteLater);
}

TEmail::~TEmail() = default;

void TEmail::iniciar() {
    vgEnvioAtual = this;
    start();
}

void TEmail::run() {
    pEmailOk_ = false;
    if (isInterruptionRequested()) {
        return;
    }
    bool enviado = false;
    try {
        EnvioEmail::RotaFalha rota;
        if (donoEhDialogo_) {
            // Handed to the dialog on the main thread, in finalizarEnvio.
            rota = [this](const QString& texto) { erroRoteado_ = texto; };
        }
        enviado = EnvioEmail(rota).enviarEmail(pEmail);
    } catch (const std::exception& erro) {
        // Only the result file itself can fail here; nothing else can say it.
        std::fprintf(stderr, "ERRO: %s\n", mensagemErro(erro).toUtf8().constData());
        registrarFalha();
    }
    pEmailOk_ = enviado;
    if (QCoreApplication* aplicacao = QCoreApplication::instance()) {
        QMetaObject::invokeMethod(
            aplicacao, [this] { finalizarEnvio(); }, Qt::BlockingQueuedConnection);
    }
}

void TEmail::finalizarEnvio() {
    QWidget* dono = pFORM.data();
    if (dono == nullptr) {
        return;  // the owner was closed and destroyed meanwhile
    }
    if (auto* dialogo = dynamic_cast<DonoEmail*>(dono)) {
        if (!erroRoteado_.isEmpty()) {
            dialogo->definirErroEmail(erroRoteado_);
        }
        dialogo->definirEmailOk(pEmailOk_);
    }
    dono->close();
}
