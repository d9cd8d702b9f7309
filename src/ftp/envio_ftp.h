// The FTP upload job: waiting marker, checks, checksum, connection with its
// fallback address, and the plain upload or the archive rotation, with its
// log and result lines. No widgets: the window shows what the job tells its
// VisorEnvioFtp. Owned by the window for one run; main thread, blocking.
#pragma once

#include <QLockFile>
#include <QString>

#include "ftp/argumentos_ftp.h"
#include "platform/ftp/ftp_client.h"

// What the job's window does for it. The job blocks the window's thread:
// every call lets the window process its pending messages, so it repaints
// and can be dragged.
class VisorEnvioFtp {
  public:
    virtual ~VisorEnvioFtp() = default;
    // pb1: range 0 to maximo, at 0, shown.
    virtual void prepararProgresso(qint64 maximo) = 0;
    // pb1 at posicao (never past its maximum).
    virtual void mostrarProgresso(qint64 posicao) = 0;
    // Only the pending messages (a transfer that does not move the bar).
    virtual void processarMensagens() = 0;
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
    // What the client's store progress does to the bar: the file of
    // argument 2 moves it through the second half (its first half is the
    // checksum's reading of the same file); a checksum file only lets the
    // window breathe.
    class ProgressoEnvio final : public platform::FtpProgress {
      public:
        explicit ProgressoEnvio(VisorEnvioFtp& visor) : visor_(visor) {}
        // The next stores are of the main file (size bytes) or not.
        void acompanhar(bool arquivoPrincipal, qint64 tamanho);
        void transferBegin(qint64 total) override;  // idftp1WorkBegin
        void transferBytes(qint64 sent) override;   // idftp1Work
        void transferEnd() override;                // idftp1WorkEnd

      private:
        VisorEnvioFtp& visor_;
        bool principal_ = false;
        qint64 tamanho_ = 0;
    };

    // Half of the bar's range for a file of tamanho bytes.
    static qint64 metadeDaBarra(qint64 tamanho);
    bool outroEnvioEmAndamento();
    void recusar(const QString& retorno, const QString& log) const;
    void gerarMd5();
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
    QString pasta_;       // the client folder F
    qint64 tamanho_ = 0;  // of the file of argument 2
    ProgressoEnvio progresso_;
    // Held from the marker check to the end of the job: while it is held
    // another upload is under way; an "AGUARDE" marker without it was left
    // by a run that died.
    QLockFile trava_;
};

// The lock file an upload holds, in the current folder.
inline constexpr char kTravaFtp[] = "ftp.lock";
