#include "support/programa.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>

QStringList ResultadoPrograma::linhas(const QString& prefixo) const {
    QStringList encontradas;
    for (const QString& linha : saidaErro.split(u'\n')) {
        if (linha.startsWith(prefixo)) {
            encontradas.append(linha.mid(prefixo.size()));
        }
    }
    return encontradas;
}

ResultadoPrograma executarPrograma(const OpcoesPrograma& opcoes) {
    QProcess processo;
    processo.setWorkingDirectory(opcoes.pasta);
    QProcessEnvironment ambiente = opcoes.ambiente;
    ambiente.insert(QStringLiteral("RELATORIOS_UNATTENDED"), QStringLiteral("1"));
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    processo.setProcessEnvironment(ambiente);
    processo.start(QStringLiteral(RELATORIOS_BIN), opcoes.argumentos);

    ResultadoPrograma resultado;
    if (!processo.waitForStarted(10000)) {
        resultado.saidaErro = processo.errorString();
        return resultado;
    }
    QElapsedTimer relogio;
    relogio.start();
    while (relogio.elapsed() < opcoes.limiteMs) {
        if (processo.waitForFinished(50)) {
            resultado.terminou = true;
            break;
        }
        resultado.saidaErro += QString::fromUtf8(processo.readAllStandardError());
        if (!opcoes.esperarLinha.isEmpty() &&
            (resultado.saidaErro.startsWith(opcoes.esperarLinha) ||
             resultado.saidaErro.contains(u'\n' + opcoes.esperarLinha))) {
            resultado.encerradoPeloTeste = true;
            break;
        }
    }
    if (!resultado.terminou) {
        processo.kill();
        processo.waitForFinished(10000);
    } else {
        resultado.codigoSaida =
            processo.exitStatus() == QProcess::NormalExit ? processo.exitCode() : -1;
    }
    resultado.saidaErro += QString::fromUtf8(processo.readAllStandardError());
    resultado.saida = QString::fromUtf8(processo.readAllStandardOutput());
    return resultado;
}

ResultadoPrograma executarPrograma(const QString& pasta, const QStringList& argumentos) {
    OpcoesPrograma opcoes;
    opcoes.pasta = pasta;
    opcoes.argumentos = argumentos;
    return executarPrograma(opcoes);
}
