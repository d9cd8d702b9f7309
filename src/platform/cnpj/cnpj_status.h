// The HTTP status check both CNPJ providers share. Any thread.
#pragma once

#include "base/erros.h"
#include "platform/cnpj/http_session.h"

namespace platform {

// Throws Erro unless the answer's status is 200.
inline void requireStatusOk(const HttpAnswer& answer) {
    if (answer.status != 200) {
        throw Erro(
            QStringLiteral("O serviço de CNPJ respondeu com o status HTTP %1.").arg(answer.status));
    }
}

}  // namespace platform
