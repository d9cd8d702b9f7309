#include "launcher/programa.h"

#include <QApplication>
#include <QTextStream>
#include <QWidget>
#include <memory>

#include "common/argumentos.h"
#include "common/encerramento.h"
#include "launcher/janela_inicial.h"
#include "launcher/tabela_modos.h"
#include "platform/unattended.h"
#include "platform/unattended_commands.h"
#include "reports/dtm_relato.h"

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

QStringList argumentosDe(int argc, char** argv) {
    QStringList argumentos;
    for (int i = 1; i < argc; ++i) {
        argumentos.append(QString::fromLocal8Bit(argv[i]));
    }
    return argumentos;
}

bool pedeAjuda(const QStringList& argumentos) {
    return argumentos.size() == 1 &&
           (argumentos[0] == QLatin1String("--help") || argumentos[0] == QLatin1String("-h"));
}

}  // namespace

int executarRelatorios(int argc, char** argv) {
    const QStringList argumentos = argumentosDe(argc, argv);
    if (pedeAjuda(argumentos)) {
        QTextStream(stdout) << "relatorios MODO [argumentos]\n\n" << textoAjudaModos();
        return 0;
    }
    definirArgumentos(argumentos);
    platform::setUpUnattendedMode();

    QApplication aplicacao(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Relatorios"));
    QApplication::setQuitOnLastWindowClosed(false);
    dtm_relato();  // the data module exists in every mode
    platform::startUnattendedCommands();

    std::unique_ptr<QWidget> principal(criarJanelasIniciais());
    if (!principal) {
        return codigoSaida();  // no window: the program ends at once
    }
    FimAoFechar fimAoFechar;
    principal->installEventFilter(&fimAoFechar);
    principal->show();
    QApplication::exec();
    return codigoSaida();
}
