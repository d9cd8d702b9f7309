#include "launcher/programa.h"

#include <QApplication>
#include <QTextStream>
#include <QWidget>
#include <future>
#include <memory>

#include "common/contexto_job.h"
#include "common/encerramento.h"
#include "launcher/janela_inicial.h"
#include "launcher/tabela_modos.h"
#include "launcher/traducoes_qt.h"
#include "platform/unattended.h"
#include "unattended/unattended_commands.h"
#include "unattended/unattended_seams.h"

namespace {

// Closing the main window ends the program, whatever other windows exist.
class FimAoFechar : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::Close) {
            encerrarPrograma();
        }
        return QObject::eventFilter(objeto, evento);
    }
};

// The mode's preparation, started as soon as the application object exists
// (and with it the locale and Qt's plugin paths), so that it reads the
// request while translations and windows come up.
std::shared_future<std::shared_ptr<void>> iniciarPreparo(const ContextoJob& contexto) {
    const Modo* modo = procurarModo(normalizarModo(contexto.argumento(1)));
    if (modo == nullptr || modo->preparar == nullptr) {
        return {};
    }
    return std::async(std::launch::async, modo->preparar).share();
}

bool unicoArgumento(const QStringList& argumentos, const char* longo, const char* curto) {
    return argumentos.size() == 1 &&
           (argumentos[0] == QLatin1String(longo) || argumentos[0] == QLatin1String(curto));
}

}  // namespace

int executarRelatorios(int argc, char** argv) {
    platform::setUpUnattendedMode();
    QApplication aplicacao(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Relatorios"));
    QApplication::setQuitOnLastWindowClosed(false);
    if (platform::isUnattended()) {
        // Scripts and tests drive the program: the seams print what a person
        // would see instead of showing it.
        unattended::installUnattendedSeams();
    }

    // The arguments as the system passed them (on Windows, wide characters:
    // no loss outside the code page).
    ContextoJob contexto;
    contexto.argumentos = QCoreApplication::arguments().mid(1);
    if (unicoArgumento(contexto.argumentos, "--help", "-h")) {
        QTextStream(stdout) << "relatorios MODO [argumentos]\n\n" << textoAjudaModos();
        return 0;
    }
    if (unicoArgumento(contexto.argumentos, "--version", "-v")) {
        // The Qt the program runs on, which may differ from the one it was built with.
        QTextStream(stdout) << "relatorios " << RELATORIOS_VERSAO << " (Qt " << qVersion() << ")\n";
        return 0;
    }

    contexto.preparado = iniciarPreparo(contexto);
    carregarTraducoesQt(aplicacao);  // Qt's own texts in Portuguese, every mode
    if (platform::isUnattended()) {
        unattended::startUnattendedCommands();  // standard input takes the person's actions
    }
    std::unique_ptr<QWidget> principal(criarJanelasIniciais(contexto));
    if (!principal) {
        return codigoSaida();  // no window: the program ends at once
    }
    FimAoFechar fimAoFechar;
    principal->installEventFilter(&fimAoFechar);
    principal->show();
    QApplication::exec();
    return codigoSaida();
}
