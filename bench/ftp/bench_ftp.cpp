// Benchmark helper of the FTP upload: times calcularMd5 on a file, or one
// connect and store through the program's FTP client, and prints seconds.
//   bench_ftp md5 FILE
//   bench_ftp put FILE HOST PORT USER PASSWORD REMOTE_PATH
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <exception>

#include "base/erros.h"
#include "ftp/calcular_md5.h"
#include "platform/ftp/ftp_client.h"

namespace {

int medirMd5(const QString& arquivo) {
    QElapsedTimer relogio;
    relogio.start();
    const QString md5 = calcularMd5(arquivo);
    const double segundos = static_cast<double>(relogio.nsecsElapsed()) / 1e9;
    QTextStream(stdout) << md5 << ' ' << QString::number(segundos, 'f', 3) << '\n';
    return 0;
}

int medirEnvio(const QStringList& a) {
    QElapsedTimer relogio;
    relogio.start();
    auto cliente = platform::createFtpClient();
    cliente->setOptions({a[3], a[4].toInt(), a[5], a[6]});
    cliente->connect();
    cliente->put(a[2], a[7]);
    const double segundos = static_cast<double>(relogio.nsecsElapsed()) / 1e9;
    QTextStream(stdout) << QString::number(segundos, 'f', 3) << '\n';
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication aplicacao(argc, argv);
    const QStringList a = QCoreApplication::arguments();
    try {
        if (a.size() == 3 && a[1] == QLatin1String("md5")) {
            return medirMd5(a[2]);
        }
        if (a.size() == 8 && a[1] == QLatin1String("put")) {
            return medirEnvio(a);
        }
    } catch (const Erro& erro) {
        QTextStream(stderr) << erro.mensagem() << '\n';
        return 1;
    }
    QTextStream(stderr) << "uso: bench_ftp md5 ARQUIVO | bench_ftp put ARQUIVO HOST PORTA "
                           "USUARIO SENHA CAMINHO_REMOTO\n";
    return 2;
}
