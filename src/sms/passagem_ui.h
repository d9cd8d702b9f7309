// The worker's synchronous hand-over to the UI thread: a call runs on the
// UI thread while the worker waits for it to be done. Once the window is
// going away (encerrar), calls return at once without running, so a worker
// finishing its last step never waits for a message loop that has stopped.
// Owned by the window; executar from the worker, encerrar from the UI thread.
#pragma once

#include <QObject>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

class PassagemUi {
  public:
    // alvo: an object of the UI thread; calls run in its thread.
    explicit PassagemUi(QObject* alvo);

    // Runs chamada on the UI thread and returns once it ran; false (not
    // run) after encerrar.
    bool executar(std::function<void()> chamada);
    // From now on executar runs nothing and every waiting call returns.
    void encerrar();

  private:
    struct Estado {
        std::mutex trava;
        std::condition_variable mudou;
        bool encerrado = false;
    };
    QObject* alvo_;
    std::shared_ptr<Estado> estado_ = std::make_shared<Estado>();
};
