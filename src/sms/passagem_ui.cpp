#include "sms/passagem_ui.h"

#include <QMetaObject>

PassagemUi::PassagemUi(QObject* alvo) : alvo_(alvo) {}

bool PassagemUi::executar(std::function<void()> chamada) {
    auto feito = std::make_shared<bool>(false);
    std::unique_lock trava(estado_->trava);
    if (estado_->encerrado) {
        return false;
    }
    // The call holds its own share of the state: it may run after this
    // function has returned on encerrar, or never (the target is gone).
    QMetaObject::invokeMethod(
        alvo_,
        [estado = estado_, feito, chamada = std::move(chamada)] {
            {
                std::lock_guard guarda(estado->trava);
                if (estado->encerrado) {
                    return;
                }
            }
            chamada();
            {
                std::lock_guard guarda(estado->trava);
                *feito = true;
            }
            estado->mudou.notify_all();
        },
        Qt::QueuedConnection);
    estado_->mudou.wait(trava, [&] { return *feito || estado_->encerrado; });
    return *feito;
}

void PassagemUi::encerrar() {
    {
        std::lock_guard guarda(estado_->trava);
        estado_->encerrado = true;
    }
    estado_->mudou.notify_all();
}
