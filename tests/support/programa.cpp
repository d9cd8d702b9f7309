/*
 * Runs a program as a child process, feeds it scripted commands and hands back its standard
 * output, standard error and exit status. A polling loop gathers standard error, and each new
 * stretch may release the next commands, written to the child's standard input. The loop ends when
 * the child exits, an awaited line appears or the time limit passes.
 */
#include "support/programa.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>

// The prefix is cut from each match: "MSG: " on the line "MSG: abc" gives "abc".
QStringList ResultadoPrograma::linhas(const QString& prefixo) const {
    QStringList encontradas;
    for (const QString& linha : saidaErro.split(u'\n')) {
        if (linha.startsWith(prefixo)) {
            encontradas.append(linha.mid(prefixo.size()));
        }
    }
    return encontradas;
}

namespace {

// Writes the commands of the script whose awaited line has appeared; keeps
// in pos where in the standard error the next awaited line is looked for.
void seguirRoteiro(QProcess& processo, const QList<PassoRoteiro>& roteiro, qsizetype& proximo,
                   qsizetype& pos, const QString& saidaErro) {
    // One call may send several commands, since a step with nothing to await goes out at once
    // after the one before it.
    while (proximo < roteiro.size()) {
        const PassoRoteiro& passo = roteiro[proximo];
        if (!passo.aguardar.isEmpty()) {
            qsizetype achado = -1;
            for (qsizetype inicio = pos; inicio < saidaErro.size();) {
                const qsizetype fim = saidaErro.indexOf(u'\n', inicio);
                if (fim < 0) {
                    break;  // a line still being written
                }
                if (QStringView(saidaErro).mid(inicio, fim - inicio).startsWith(passo.aguardar)) {
                    achado = fim + 1;
                    break;
                }
                inicio = fim + 1;
            }
            if (achado < 0) {
                return;
            }
            // Moving past the matched line keeps it from satisfying a later step: in "A\nB\n",
            // awaiting "A" leaves pos at 2, the start of "B".
            pos = achado;
        }
        processo.write((passo.comando + u'\n').toUtf8());
        ++proximo;
    }
}

}  // namespace

QString programaDaCompilacao() {
    return QStringLiteral(RELATORIOS_BIN);
}

ResultadoPrograma executarPrograma(const OpcoesPrograma& opcoes) {
    QProcess processo;
    processo.setWorkingDirectory(opcoes.pasta);
    QProcessEnvironment ambiente = opcoes.ambiente;
    // Set after copying the caller's environment, so these two values win over its own.
    ambiente.insert(QStringLiteral("RELATORIOS_UNATTENDED"), QStringLiteral("1"));
    ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    processo.setProcessEnvironment(ambiente);
    processo.start(opcoes.programa.isEmpty() ? programaDaCompilacao() : opcoes.programa,
                   opcoes.argumentos);

    ResultadoPrograma resultado;
    if (!processo.waitForStarted(10000)) {
        resultado.saidaErro = processo.errorString();
        return resultado;
    }
    QElapsedTimer relogio;
    relogio.start();
    qsizetype proximoPasso = 0;
    qsizetype posicaoRoteiro = 0;
    while (relogio.elapsed() < opcoes.limiteMs) {
        // The 50 ms wait also paces the polling.
        if (processo.waitForFinished(50)) {
            resultado.terminou = true;
            break;
        }
        resultado.saidaErro += QString::fromUtf8(processo.readAllStandardError());
        seguirRoteiro(processo, opcoes.roteiro, proximoPasso, posicaoRoteiro, resultado.saidaErro);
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
        // A crash gives -1, as its exit code means nothing.
        resultado.codigoSaida =
            processo.exitStatus() == QProcess::NormalExit ? processo.exitCode() : -1;
    }
    // Picks up what was written after the loop's last read, including an exiting program's final
    // lines.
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
