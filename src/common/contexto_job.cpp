/*
 * Gives a job its arguments and settings without changing the context.
 */
#include "common/contexto_job.h"

#include "common/configuracao.h"

QString ContextoJob::argumento(int n) const {
    return n >= 1 && n <= argumentos.size() ? argumentos[n - 1] : QString();
}

QString ContextoJob::lerConfiguracao(const QString& nome) const {
    // Without the :: this member would call itself forever.
    return ::lerConfiguracao(nome);
}
