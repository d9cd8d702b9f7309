#include "common/encerramento.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <atomic>

namespace {

std::atomic<bool> falhaRegistrada{false};
std::atomic<bool> ultimaLinhaFalhou{false};

bool linhaDeErro(const QString& linha) {
    return linha.startsWith(QLatin1String("ERRO")) || linha.startsWith(QLatin1String("Erro")) ||
           linha.startsWith(QLatin1String("SMTP ERROR"));
}

}  // namespace

void encerrarPrograma() {
    // Queued: the loop is left once the current handler has returned, and
    // a request made before the loop runs takes effect when it starts.
    if (QCoreApplication* aplicacao = QCoreApplication::instance()) {
        QMetaObject::invokeMethod(aplicacao, &QCoreApplication::quit, Qt::QueuedConnection);
    }
}

void registrarFalha() {
    falhaRegistrada = true;
}

void registrarLinhaRetorno(const QString& linha) {
    ultimaLinhaFalhou = linhaDeErro(linha);
}

int codigoSaida() {
    return falhaRegistrada || ultimaLinhaFalhou ? 1 : 0;
}

void reiniciarEncerramento() {
    falhaRegistrada = false;
    ultimaLinhaFalhou = false;
}
