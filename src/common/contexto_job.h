// What a job is handed when it runs: the program's arguments, the waiting
// window it reports through (none when the mode opens its own window), the
// program's settings and what the mode's preparation made of its request.
// Built once by the program entry; jobs read no process-wide state besides
// it. Main thread.
#pragma once

#include <QString>
#include <QStringList>
#include <future>
#include <memory>

class JanelaEspera;

struct ContextoJob {
    // Arguments after the program name; argument 1 is the mode keyword.
    QStringList argumentos;
    // The waiting window while it runs the job; nullptr in window modes.
    JanelaEspera* janelaEspera = nullptr;
    // Argument n counted from 1, or "" when there are fewer.
    QString argumento(int n) const;
    // The setting nome (environment, relatorios.ini, built-in default).
    QString lerConfiguracao(const QString& nome) const;
    // What the mode's preparation (its row of the mode table) made of the
    // request, on a thread of its own while the windows came up; not valid
    // when the mode has none or the job runs without the program entry.
    std::shared_future<std::shared_ptr<void>> preparado;
};

// The job's data: what the preparation made, or preparar run here when there
// was none. Rethrows what the preparation threw, so the job's own handler
// reports it.
template <typename T>
std::shared_ptr<T> dadosPreparados(const ContextoJob& contexto, std::shared_ptr<T> (*preparar)()) {
    if (!contexto.preparado.valid()) {
        return preparar();
    }
    return std::static_pointer_cast<T>(contexto.preparado.get());
}
