/*
 * Picks the text by the exception's dynamic type; Erro comes first because its QString needs no
 * decoding.
 */
#include "base/mensagem_erro.h"

#include <new>

#include "base/erros.h"

QString mensagemErro(const std::exception& erro) {
    if (const auto* nosso = dynamic_cast<const Erro*>(&erro)) {
        return nosso->mensagem();
    }
    if (dynamic_cast<const std::bad_alloc*>(&erro) != nullptr) {
        return QStringLiteral("Memória insuficiente.");
    }
    return QString::fromLocal8Bit(erro.what());
}
