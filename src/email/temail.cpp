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
            // Failures of the SMTP steps stay out of the result file: the
            // dialog gets them in finalizarEnvio.
            rota = [](const QString&) {};
        }
        EnvioEmail envio(rota);
        enviado = envio.enviarEmail(pEmail);
        erroDoEnvio_ = envio.textoDaFalha();
    } catch (const std::exception& erro) {
        // Only the result file itself can fail here; nothing else can say it.
        erroDoEnvio_ = QStringLiteral("ERRO: ") + mensagemErro(erro);
        std::fprintf(stderr, "%s\n", erroDoEnvio_.toUtf8().constData());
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
        dialogo->envioTerminado(pEmailOk_, pEmailOk_ ? QString() : erroDoEnvio_);
        return;  // the dialog closes itself on success
    }
    dono->close();
}
