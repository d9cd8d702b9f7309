#include "email/frm_email.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "base/mensagem_erro.h"
#include "common/arquivos_retorno.h"
#include "common/validar_email.h"
#include "email/carregar_email.h"
#include "email/requisicao_email.h"
#include "email/temail.h"
#include "platform/message_box.h"
#include "platform/window_reports.h"

namespace {

// A server's reply can run to many lines and kilobytes: the message box
// shows it on one line, cut.
constexpr qsizetype kMaxMotivo = 400;

QString motivoParaMostrar(const QString& erro) {
    const QString linha = linhaDeResultado(erro);
    return linha.size() > kMaxMotivo ? linha.left(kMaxMotivo - 1) + QChar(0x2026) : linha;
}

template <typename Widget>
Widget* colocar(Widget* widget, const QString& nome, int x, int y, int largura = 0,
                int altura = 0) {
    widget->setObjectName(nome);
    widget->move(x, y);
    if (largura > 0) {
        widget->resize(largura, altura);
    } else {
        widget->adjustSize();
    }
    return widget;
}

QLabel* rotulo(QWidget* pai, const QString& nome, const QString& texto, int x, int y) {
    return colocar(new QLabel(texto, pai), nome, x, y);
}

QLineEdit* caixa(QWidget* pai, const QString& nome, int y) {
    return colocar(new QLineEdit(pai), nome, 14, y, 393, 21);
}

}  // namespace

TfrmEmail::TfrmEmail(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmEmail"));
    setWindowTitle(QStringLiteral("Envio de email"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    QFont fonte(QStringLiteral("Tahoma"));
    fonte.setPixelSize(11);
    setFont(fonte);
    setFixedSize(420, 307);

    Label4 = rotulo(this, QStringLiteral("Label4"), QStringLiteral("Remetente:"), 14, 5);
    edtRemetente = caixa(this, QStringLiteral("edtRemetente"), 24);
    edtRemetente->setEnabled(false);
    Label1 = rotulo(this, QStringLiteral("Label1"), QStringLiteral("Destinatário:"), 14, 50);
    edtDestinatario = caixa(this, QStringLiteral("edtDestinatario"), 67);
    Label2 = rotulo(this, QStringLiteral("Label2"), QStringLiteral("Título da mensagem:"), 14, 95);
    edtTitulo = caixa(this, QStringLiteral("edtTitulo"), 110);
    Label3 = rotulo(this, QStringLiteral("Label3"), QStringLiteral("Mensagem:"), 14, 138);
    mmoMensagem =
        colocar(new QPlainTextEdit(this), QStringLiteral("mmoMensagem"), 14, 157, 393, 105);
    mmoMensagem->setTabChangesFocus(true);  // Tab goes on to "Enviar", as in the other boxes
    lblAguarde = colocar(new QLabel(QStringLiteral("Aguarde enviando email ..."), this),
                         QStringLiteral("lblAguarde"), 14, 274, 185, 18);
    QFont fonteAguarde(QStringLiteral("Arial"));
    fonteAguarde.setPixelSize(16);
    lblAguarde->setFont(fonteAguarde);
    // Wide and tall enough for the whole text in its font, short of "Enviar".
    const QSize inteiro = lblAguarde->sizeHint();
    lblAguarde->resize(qBound(185, inteiro.width(), 332 - 14 - 4), qMax(18, inteiro.height()));
    btnEnviar = colocar(new QPushButton(QStringLiteral("Enviar"), this),
                        QStringLiteral("btnEnviar"), 332, 273, 75, 25);
    btnEnviar->setAutoDefault(false);
    connect(btnEnviar, &QPushButton::clicked, this, &TfrmEmail::btnEnviarClick);

    emailPisca = new QTimer(this);
    emailPisca->setObjectName(QStringLiteral("emailPisca"));
    emailPisca->setInterval(500);
    connect(emailPisca, &QTimer::timeout, this, &TfrmEmail::emailPiscaTimer);

    FormCreate();
    if (const QScreen* tela = QGuiApplication::primaryScreen()) {
        move(tela->availableGeometry().center() - rect().center());
    }
}

void TfrmEmail::FormCreate() {
    lblAguarde->hide();
}

void TfrmEmail::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!vfMostrado) {
        vfMostrado = true;
        FormShow();
        platform::announceWindowShown(this);
    }
}

// The account is read once, when the dialog is shown; the file stays.
void TfrmEmail::FormShow() {
    if (QFile::exists(caminhoEmailIni())) {
        vfConta = carregarEmail(/*apagarIni=*/false);
    }
    edtRemetente->setText(vfConta.emailFrom);
}

QString TfrmEmail::anexoDoEnvio() const {
    if (!vfEmailArq.isEmpty()) {
        return vfEmailArq;
    }
    return caminhoAnexoPadraoEmail();
}

QString caminhoAnexoPadraoEmail() {
    return QDir::toNativeSeparators(QDir(QDir::tempPath()).absolutePath()) + QDir::separator() +
           QStringLiteral("Relatorio.pdf");
}

void TfrmEmail::btnEnviarClick() {
    if (vfEnviando) {
        return;  // one send at a time: a second click starts nothing
    }
    vfEmailOk = false;
    if (!validarEmail(edtDestinatario->text())) {
        platform::showMessage(QStringLiteral("Email inválido."));
        edtDestinatario->setFocus();
        return;
    }
    emailPisca->start();
    try {
        RequisicaoEmail pedido;
        pedido.emailTo = edtDestinatario->text();
        pedido.emailSenha = vfConta.emailSenha;
        pedido.emailFrom = vfConta.emailFrom;
        pedido.emailTitulo = edtTitulo->text();
        pedido.emailMsg = mmoMensagem->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
        pedido.nome_arq = anexoDoEnvio();
        pedido.emailPorta = vfConta.emailPorta;
        pedido.emailSmtp = vfConta.emailSmtp;
        pedido.emailSSL = vfConta.emailSSL;
        pedido.confirmaLeitura = vfConta.confirmaLeitura;
        auto* envio = new TEmail(pedido, this);
        vfEnviando = true;
        envio->iniciar();
    } catch (const std::exception& erro) {
        vfEnviando = false;
        platform::showMessage(QStringLiteral("Probelmas ao enviar email. ") + mensagemErro(erro));
    }
}

void TfrmEmail::emailPiscaTimer() {
    lblAguarde->setVisible(!lblAguarde->isVisible());
}

// A success closes the dialog (FormClose says so); a failure says why and
// keeps the dialog open with what was typed, to be corrected and sent again.
void TfrmEmail::envioTerminado(bool ok, const QString& erro) {
    vfEmailOk = ok;
    vfErroEmail = erro;
    vfEnviando = false;
    emailPisca->stop();
    lblAguarde->hide();
    if (ok) {
        close();
        return;
    }
    platform::showMessage(
        QStringLiteral("Não foi possível enviar o email.\n") + motivoParaMostrar(erro),
        platform::MessageIcon::Error);
}

bool TfrmEmail::algoDigitado() const {
    return !edtDestinatario->text().isEmpty() || !edtTitulo->text().isEmpty() ||
           !mmoMensagem->document()->isEmpty();
}

// Esc would throw away what was typed, or leave a send without its dialog:
// it closes only an untouched dialog. The close button still closes it.
void TfrmEmail::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Cancel) && (vfEnviando || algoDigitado())) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Every way of closing ends here (the sender, the system menu, Esc). While a
// send runs the dialog stays: the sender reports its outcome to it first.
void TfrmEmail::done(int resultado) {
    if (vfEnviando) {
        return;
    }
    FormClose();
    QDialog::done(resultado);
}

void TfrmEmail::FormClose() {
    emailPisca->stop();
    if (vfEmailOk) {
        platform::showMessage(QStringLiteral("Email enviado com sucesso"));
    }
}
