// The FTP upload job: waiting marker, checks, checksum, connection with its
// fallback address, and the plain upload or the archive rotation, with its
// log and result lines. No widgets: the window shows what the job tells its
// VisorEnvioFtp. Owned by the window for one run; main thread, blocking.
#pragma once

#include <QLockFile>
#include <QString>

#include "ftp/argumentos_ftp.h"
#include "platform/ftp/ftp_client.h"

// What the job's window does for it. Store progress arrives through the
// FtpProgress part while a file is being sent.
class VisorEnvioFtp : public platform::FtpProgress {
  public:
    // pb1: maximum set to the file size, bar shown, pending messages processed.
    virtual void prepararProgresso(qint64 maximo) = 0;
    virtual void mostrarSucesso() = 0;  // "Pronto!" in green, "Arquivo enviado com sucesso."
    virtual void mostrarErro() = 0;     // "Erro!" in red, "Erro ao enviar o arquivo"
};

// How the window ends after the job.
enum class FimEnvioFtp {
    TerminarPrograma,  // another upload is under way: end without closing
    FecharJanela,      // done, well or not: close the window
    ManterAberta,      // logged in but not connected: wait for the user
};

class EnvioFtp {
  public:
    EnvioFtp(ArgumentosFtp argumentos, platform::FtpClient& cliente, VisorEnvioFtp& visor);

    // Runs the whole job. Errors before the connection (result file, log,
    // checksum, file size, settings) are not the job's to handle: they escape.
    FimEnvioFtp executar();

  private:
    bool outroEnvioEmAndamento();
    void recusar(const QString& retorno, const QString& log) const;
    void gerarMd5() const;
    void conectar();
    void transferir();
    void enviarSimples();
    void enviarRodizio();
    void concluir();
    void falhar(const QString& prefixoLog, const QString& mensagem);

    ArgumentosFtp argumentos_;
    platform::FtpClient& cliente_;
    VisorEnvioFtp& visor_;
    platform::FtpOptions opcoes_;
    QString enderecoReserva_;
    QString pasta_;  // the client folder F
    // Held from the marker check to the end of the job: while it is held
    // another upload is under way; an "AGUARDE" marker without it was left
    // by a run that died.
    QLockFile trava_;
};

// The lock file an upload holds, in the current folder.
inline constexpr char kTravaFtp[] = "ftp.lock";
