// The upload window TfrmFtp: borderless, title "Transferência", the labels
// lbl_aguarde and lbl_msg and the progress bar pb1. Its first activation
// runs the whole job (EnvioFtp) and closing it ends the program. Created by
// the launcher as the main window in mode FTP; main thread only.
#pragma once

#include <QWidget>
#include <memory>

#include "common/contexto_job.h"
#include "ftp/envio_ftp.h"

class QFrame;
class QLabel;
class QProgressBar;
class QToolButton;

class TfrmFtp : public QWidget, private VisorEnvioFtp {
    Q_OBJECT

  public:
    explicit TfrmFtp(const ContextoJob& contexto, QWidget* parent = nullptr);
    ~TfrmFtp() override;

    QString textoAguarde() const;
    QString textoMsg() const;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void FormActivate();
    void btnCloseClick();
    void esperarExibicao();
    void anunciarEstado();

    // VisorEnvioFtp
    void prepararProgresso(qint64 maximo) override;
    void mostrarProgresso(qint64 posicao) override;
    void processarMensagens() override;
    void mostrarSucesso() override;
    void mostrarErro() override;

    QFrame* pnlTop;
    QLabel* lblTittle;
    QToolButton* btnClose;
    QFrame* Panel1;
    QLabel* lbl_aguarde;
    QLabel* lbl_msg;
    QProgressBar* pb1;
    ContextoJob contexto_;
    std::unique_ptr<platform::FtpClient> idftp1;
    int vfEscala = 0;             // pb1 counts bytes >> vfEscala (its range is an int)
    qint64 vfMaximo = 0;          // the bar's maximum in bytes
    bool vfAtivada = false;       // the job runs on the first activation only
    bool vfEmAndamento = false;   // the job is running
    bool vfFecharPedido = false;  // closed by the user while the job ran
};

// Factory for the mode table.
QWidget* criarJanelaFtp(const ContextoJob& contexto);
