#include "ftp/envio_ftp.h"

#include <QFile>
#include <QFileInfo>
#include <exception>
#include <functional>

#include "base/erros.h"
#include "base/mensagem_erro.h"
#include "common/arquivos.h"
#include "common/arquivos_retorno.h"
#include "common/texto.h"
#include "common/texto_ansi.h"
#include "ftp/calcular_md5.h"
#include "ftp/caminhos_ftp.h"
#include "ftp/carimbo_data_hora.h"
#include "ftp/configuracao_ftp.h"
#include "ftp/gravar_log_ftp.h"

namespace {

const QString kMatrizTxt = QStringLiteral("matriz.txt");

// The first line of the file, without its line end. Throws ErroEntradaSaida.
QString primeiraLinha(const QString& caminho) {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        throw ErroEntradaSaida(QStringLiteral("Erro de entrada/saída no arquivo %1: %2")
                                   .arg(caminho, arquivo.errorString()));
    }
    const QString texto = decodificarAnsi(arquivo.readLine());
    qsizetype fim = 0;
    while (fim < texto.size() && texto[fim] != u'\r' && texto[fim] != u'\n') {
        ++fim;
    }
    return texto.left(fim);
}

// A step whose failure is ignored without a log line.
void silencioso(const std::function<void()>& passo) {
    try {
        passo();
    } catch (const std::exception&) {
    }
}

}  // namespace

qint64 EnvioFtp::metadeDaBarra(qint64 tamanho) {
    return qMax<qint64>(1, tamanho);  // an empty file still fills the bar at the end
}

void EnvioFtp::ProgressoEnvio::acompanhar(bool arquivoPrincipal, qint64 tamanho) {
    principal_ = arquivoPrincipal;
    tamanho_ = tamanho;
}

void EnvioFtp::ProgressoEnvio::transferBegin(qint64 total) {
    Q_UNUSED(total);  // the bar's range is set by the job
    visor_.processarMensagens();
}

void EnvioFtp::ProgressoEnvio::transferBytes(qint64 sent) {
    // Bytes handed to the network are not yet on the server: the bar is
    // full only once the server has confirmed the file.
    if (principal_) {
        const qint64 metade = metadeDaBarra(tamanho_);
        visor_.mostrarProgresso(qMin(metade + qMin(sent, tamanho_), 2 * metade - 1));
    } else {
        visor_.processarMensagens();
    }
}

void EnvioFtp::ProgressoEnvio::transferEnd() {
    if (principal_) {
        visor_.mostrarProgresso(2 * metadeDaBarra(tamanho_));
    } else {
        visor_.processarMensagens();
    }
}

EnvioFtp::EnvioFtp(ArgumentosFtp argumentos, platform::FtpClient& cliente, VisorEnvioFtp& visor)
    : argumentos_(std::move(argumentos)),
      cliente_(cliente),
      visor_(visor),
      pasta_(pastaCliente(argumentos_.cnpj)),
      progresso_(visor),
      trava_(QLatin1String(kTravaFtp)) {
    trava_.setStaleLockTime(0);  // held for the whole upload, however long
}

FimEnvioFtp EnvioFtp::executar() {
    if (outroEnvioEmAndamento()) {
        return FimEnvioFtp::TerminarPrograma;
    }
    gravarLogFtp(QString());
    gravarLogFtp(QStringLiteral("Incio: ------"));
    if (!QFileInfo(argumentos_.arquivo).isFile()) {
        recusar(QStringLiteral("ERRO: O ARQUIVO INDICADO (") + argumentos_.arquivo +
                    QStringLiteral(") NÃO EXISTE!"),
                QStringLiteral("erro: Arquivo nao existe -> ") + argumentos_.arquivo);
        return FimEnvioFtp::FecharJanela;
    }
    if (aparado(argumentos_.cnpj).isEmpty()) {
        recusar(QStringLiteral("ERRO: O PARAMETRO DE CNPJ ESTA VAZIO"),
                QStringLiteral("erro: Cnpj vazio"));
        return FimEnvioFtp::FecharJanela;
    }
    if (const auto recusa = recusarArgumentosFtp(argumentos_)) {
        recusar(recusa->retorno, recusa->log);
        return FimEnvioFtp::FecharJanela;
    }
    gerarMd5();

    if (cliente_.connected()) {
        cliente_.disconnect();
    }
    const ConfiguracaoFtp configuracao = lerConfiguracaoFtp();
    opcoes_.host = configuracao.host;
    opcoes_.port = configuracao.porta;
    opcoes_.user = configuracao.usuario;
    opcoes_.password = argumentos_.senhaEfetiva(configuracao.senha);
    opcoes_.connectTimeout = configuracao.limiteConexao;
    opcoes_.stallTimeout = configuracao.limiteParada;
    enderecoReserva_ = configuracao.enderecoReserva;
    cliente_.setOptions(opcoes_);
    cliente_.setProgress(&progresso_);

    // The connection guard holds the transfer guard: an error raised while
    // the transfer failure is being reported reaches the connection guard.
    try {
        conectar();
        if (!cliente_.connected()) {
            return FimEnvioFtp::ManterAberta;
        }
        try {
            transferir();
            concluir();
        } catch (const std::exception& erro) {
            falhar(QStringLiteral("Erro ao enviar o arquivo: "), mensagemErro(erro));
        }
    } catch (const std::exception& erro) {
        falhar(QStringLiteral("Erro ao conectar: "), mensagemErro(erro));
    }
    return FimEnvioFtp::FecharJanela;
}

// The waiting marker: "AGUARDE" at the start of RET.TXT means another upload
// is under way, as long as the run that wrote it still holds the lock; a
// marker without its lock is a leftover and this run writes its own. With
// no RET.TXT this run writes its marker. While another run holds the lock,
// an upload is under way whatever RET.TXT says.
bool EnvioFtp::outroEnvioEmAndamento() {
    if (!trava_.tryLock(0)) {
        if (trava_.error() == QLockFile::LockFailedError) {
            return true;
        }
        throw ErroEntradaSaida(
            QStringLiteral("Não foi possível criar o arquivo de trava %1 na pasta atual")
                .arg(QLatin1String(kTravaFtp)));
    }
    const bool existe = QFileInfo::exists(kArquivoRetorno);
    if (!existe || primeiraLinha(kArquivoRetorno).left(7) == QLatin1String("AGUARDE")) {
        gravarRetorno(QStringLiteral("AGUARDE ") + argumentos_.rotulo + u' ' + dataHoraAtual());
    }
    return false;
}

void EnvioFtp::recusar(const QString& retorno, const QString& log) const {
    gravarRetorno(retorno);
    gravarLogFtp(log);
}

// One bar for the whole job: the checksum reads the file once (its first
// half), the upload sends it once (its second half); it is full only when
// the server has the whole file. The window is up before the reading starts.
void EnvioFtp::gerarMd5() {
    gravarLogFtp(QStringLiteral("Gerando md5"));
    tamanho_ = qRound64(tamanhoArquivo(argumentos_.arquivo, QStringLiteral("b")));
    visor_.prepararProgresso(2 * metadeDaBarra(tamanho_));
    const QString md5 = calcularMd5(argumentos_.arquivo, [this](qint64 lidos) {
        visor_.mostrarProgresso(qMin(lidos, tamanho_));
    });
    gravarMd5(md5, argumentos_.envioSimples() ? argumentos_.arquivo : QString());
}

void EnvioFtp::conectar() {
    gravarLogFtp(QStringLiteral("Conectando a ") + opcoes_.host);
    try {
        cliente_.connect();
    } catch (const std::exception&) {
        gravarLogFtp(QStringLiteral("Falha ao conectar em ") + opcoes_.host);
        gravarLogFtp(QStringLiteral("Conectando a ") + enderecoReserva_);
        opcoes_.host = enderecoReserva_;
        cliente_.setOptions(opcoes_);
        cliente_.connect();
    }
    gravarLogFtp(QStringLiteral("Conectado"));
}

void EnvioFtp::transferir() {
    gravarLogFtp(QStringLiteral("Tentando criar diretorio"));
    try {
        cliente_.makeDir(pasta_);
    } catch (const std::exception&) {
        gravarLogFtp(QStringLiteral("Diretorio existente."));
    }
    if (argumentos_.envioSimples()) {
        enviarSimples();
    } else {
        enviarRodizio();
    }
}

void EnvioFtp::enviarSimples() {
    const QString nomeMd5 = nomeArquivoMd5(argumentos_.arquivo);
    gravarLogFtp(QStringLiteral("Enviando o arquivo."));
    progresso_.acompanhar(false, 0);
    cliente_.put(nomeMd5, caminhoRemoto(pasta_, nomeMd5));
    progresso_.acompanhar(true, tamanho_);
    cliente_.put(argumentos_.arquivo,
                 caminhoRemoto(pasta_, nomeArquivoRemoto(argumentos_.arquivo)));
    // The checksum is on the server; a local copy left behind does no harm.
    QFile::remove(nomeMd5);
}

// The new archive and checksum go up under the temporary name first, so a
// failed upload leaves the server's current pair in place; the renames that
// follow are best effort.
void EnvioFtp::enviarRodizio() {
    const auto remoto = [this](const QString& nome) { return caminhoRemoto(pasta_, nome); };
    for (int digito = 0; digito <= 9; ++digito) {
        const QString sobra = QStringLiteral("matriz.00") + QString::number(digito);
        silencioso([&] { cliente_.deleteFile(remoto(sobra)); });
        silencioso([&] { cliente_.deleteFile(remoto(sobra + QStringLiteral(".txt"))); });
    }
    const QString temporario = argumentos_.tipo;
    const QString temporarioTxt = temporario + QStringLiteral(".txt");
    gravarLogFtp(QStringLiteral("Enviando o arquivo Temporario."));
    progresso_.acompanhar(true, tamanho_);
    cliente_.put(argumentos_.arquivo, remoto(temporario));
    gravarLogFtp(QStringLiteral("Enviando o arquivo TXT Temporario."));
    progresso_.acompanhar(false, 0);
    cliente_.put(kMatrizTxt, remoto(temporarioTxt));

    silencioso([&] { cliente_.deleteFile(remoto(QStringLiteral("matriz.old"))); });
    silencioso([&] { cliente_.deleteFile(remoto(QStringLiteral("matriz.txt.old"))); });
    const struct {
        const char* log;
        QString de;
        QString para;
    } renomeacoes[] = {
        {"Renomeando o arquivo Original para OLD.", QStringLiteral("matriz.rar"),
         QStringLiteral("matriz.old")},
        {"Enviando o arquivo TXT original Temporario.", QStringLiteral("matriz.txt"),
         QStringLiteral("matriz.txt.old")},
        {"Renomeando o arquivo Temporario para Original.", temporario,
         QStringLiteral("matriz.rar")},
        {"Enviando o arquivo TXT Temporario para original.", temporarioTxt,
         QStringLiteral("matriz.txt")},
    };
    for (const auto& renomeacao : renomeacoes) {
        silencioso([&] {
            gravarLogFtp(QLatin1String(renomeacao.log));
            cliente_.rename(remoto(renomeacao.de), remoto(renomeacao.para));
        });
    }
}

void EnvioFtp::concluir() {
    visor_.mostrarSucesso();
    gravarLogFtp(QStringLiteral("Enviado com sucesso"));
    gravarLogFtp(QStringLiteral("Fim: ") + dataHoraAtual());
    gravarRetorno(QStringLiteral("OK"));
}

void EnvioFtp::falhar(const QString& prefixoLog, const QString& mensagem) {
    visor_.mostrarErro();
    gravarRetorno(QStringLiteral("ERRO: ") + mensagem);
    gravarLogFtp(prefixoLog + mensagem);
    gravarLogFtp(QStringLiteral("Fim: ") + dataHoraAtual());
}
