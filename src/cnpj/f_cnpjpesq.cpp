/*
 * Builds the CNPJ lookup window at fixed pixel positions and passes what the user does on to
 * ConsultaCnpj, which answers through the VisorConsultaCnpj overrides. The first show runs
 * FormShow, which asks for a captcha; a click on the refresh link or the button, or Enter, goes to
 * vfConsulta. Through the overrides the logic reads the input boxes, fills the result boxes and
 * starts Timer1, whose timeout closes the window. terminou keeps the outcome in vfUltimaFalhou,
 * which closeEvent turns into a failed run. The order of kCaixas becomes that of vfCampos, on
 * which mostrarResultado and valoresDosCampos both rely.
 */
#include "cnpj/f_cnpjpesq.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>
#include <QTimer>
#include <QValidator>

#include "base/erros.h"
#include "base/mensagem_erro.h"
#include "common/encerramento.h"
#include "platform/message_box.h"
#include "platform/window_reports.h"
#include "ui/frameless_window.h"

namespace {

constexpr int kLadoCliente = 658;
constexpr int kMargem = 4;
constexpr int kAlturaConsulta = 218;
// The widest row takes 634 pixels, so 8 + 634 leaves 8 free at the right of the 650-pixel panel.
constexpr int kRecuo = 8;         // boxes from the result panel's left edge
// A label of 15 and a box of 22 leave 5 pixels before the next row.
constexpr int kAlturaLinha = 42;  // one screen row of the result panel
constexpr int kAlturaRotulo = 15;
constexpr int kAlturaCaixa = 22;
constexpr qint64 kIntervaloTamanhoMs = 500;

// The result boxes in CNPJ.TXT order, with their label and screen place.
struct CaixaResultado {
    // Becomes the object name and is read as Latin-1, so it stays plain ASCII; rotulo is read as
    // UTF-8 and may carry accents.
    const char* nome;
    const char* rotulo;
    int linha;  // screen row
    int x;
    int largura;
};
// The position in this table, not the screen row, ties a box to its value: EditCNAE1 stands in row
// 5 yet comes before the two boxes of row 4. Moving an entry changes which value mostrarResultado
// puts in it.
const CaixaResultado kCaixas[] = {
    {"EditTipo", "Tipo de Empresa", 0, 0, 100},
    {"EditRazaoSocial", "Razão Social", 0, 108, 330},
    {"EditPorte", "Porte", 0, 446, 100},
    {"EditAbertura", "Abertura", 0, 554, 80},
    {"EditFantasia", "Fantasia", 1, 0, 250},
    {"EditEndereco", "Endereço:", 1, 258, 300},
    {"EditNumero", "Número", 1, 566, 68},
    {"EditComplemento", "Complemento", 2, 0, 313},
    {"EditBairro", "Bairro", 2, 321, 313},
    {"EditCidade", "Cidade", 3, 0, 260},
    {"EditUF", "UF", 3, 268, 40},
    {"EditCEP", "CEP", 3, 316, 90},
    {"EditSituacao", "Situação", 3, 414, 220},
    {"EditCNAE1", "CNAE Principal", 5, 0, 634},
    {"EditEmail", "Endereço Eletrônico", 4, 0, 313},
    {"EditTelefone", "Telefone", 4, 321, 313},
};
constexpr int kLinhaCnae2 = 6;

// Sized in pixels, not points, so that the text keeps its proportion to the fixed pixel layout.
QFont tahoma(int pixels) {
    QFont fonte{QStringLiteral("Tahoma")};
    fonte.setPixelSize(pixels);
    return fonte;
}

// Everything typed into the captcha box turns to upper case.
class Maiusculas : public QValidator {
  public:
    using QValidator::QValidator;
    // QLineEdit takes over the text as changed here. Acceptable is returned even for an empty
    // text, so no key is refused and Enter still emits returnPressed; the length test is left to
    // buscar().
    State validate(QString& texto, int& posicao) const override {
        Q_UNUSED(posicao);
        texto = texto.toUpper();
        return Acceptable;
    }
};

// A label that acts on a click (a left button pressed and released on it).
class CliqueNoRotulo : public QObject {
  public:
    // The label is the parent and so the owner of this filter: callers keep no pointer, and the
    // action lives as long as the label.
    CliqueNoRotulo(QLabel* rotulo, std::function<void()> acao)
        : QObject(rotulo), acao_(std::move(acao)) {
        rotulo->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::MouseButtonRelease) {
            const auto* mouse = static_cast<QMouseEvent*>(evento);
            const auto* rotulo = static_cast<QWidget*>(objeto);
            // The label also gets the release when the pointer was dragged off it after the press,
            // so the position decides whether it was a click.
            if (mouse->button() == Qt::LeftButton &&
                rotulo->rect().contains(mouse->position().toPoint())) {
                acao_();
                return true;
            }
        }
        return QObject::eventFilter(objeto, evento);
    }

  private:
    std::function<void()> acao_;
};

QLabel* novoRotulo(QWidget* pai, const char* texto, int x, int y) {
    auto* rotulo = new QLabel(QString::fromUtf8(texto), pai);
    rotulo->move(x, y);
    rotulo->adjustSize();
    return rotulo;
}

QFrame* novoPainelComMoldura(QWidget* pai, const char* nome, int y, int altura) {
    auto* painel = new QFrame(pai);
    painel->setObjectName(QLatin1String(nome));
    painel->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    painel->setGeometry(kMargem, y, kLadoCliente - 2 * kMargem, altura);
    return painel;
}

}  // namespace

TF_CNPJPESQ::TF_CNPJPESQ(const ContextoJob& contexto, const ConfiguracaoCnpj& configuracao,
                         QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      contexto_(contexto),
      ACBrConsultaCNPJ1(criarComponenteCnpj(configuracao)) {
    setObjectName(QStringLiteral("F_CNPJPESQ"));
    setWindowTitle(QStringLiteral("Consulta de CNPJ"));
    // The font has to be set before the panels are made: novoRotulo sizes each label at once, with
    // the font it inherits at that moment.
    setFont(tahoma(11));
    setFixedSize(kLadoCliente, kLadoCliente);
    criarPainelConsulta();
    criarPainelResultado();
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(configuracao.contagemMs);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    // The visor base is private, so the conversion must happen inside this class; make_unique
    // could not do it from *this.
    VisorConsultaCnpj& visor = *this;
    vfConsulta = std::make_unique<ConsultaCnpj>(*ACBrConsultaCNPJ1, visor);
}

// Members go in reverse order of declaration: vfConsulta first, which waits for its thread, then
// the component that thread uses. The child widgets are deleted later still, by the QWidget
// destructor.
TF_CNPJPESQ::~TF_CNPJPESQ() = default;

void TF_CNPJPESQ::criarPainelConsulta() {
    pnlConsulta = novoPainelComMoldura(this, "pnlConsulta", kMargem, kAlturaConsulta);

    novoRotulo(pnlConsulta, "Digite o CNPJ:", 10, 10);
    EditCNPJ = new QLineEdit(pnlConsulta);
    EditCNPJ->setObjectName(QStringLiteral("EditCNPJ"));
    EditCNPJ->setFont(tahoma(27));
    // Each 0 takes one digit and may stay empty; the part after the semicolon shows an empty
    // position as "_", which textoCnpj turns into a blank.
    EditCNPJ->setInputMask(QStringLiteral("00.000.000/0000-00;_"));
    EditCNPJ->setGeometry(8, 28, 288, 40);
    // Enter moves on to the captcha box (the mask withholds returnPressed
    // until all 14 digits are in, so the key itself is watched).
    EditCNPJ->installEventFilter(this);

    novoRotulo(pnlConsulta, "Digite o Captcha", 10, 76);
    EditCaptcha = new QLineEdit(pnlConsulta);
    EditCaptcha->setObjectName(QStringLiteral("EditCaptcha"));
    EditCaptcha->setFont(tahoma(27));
    EditCaptcha->setValidator(new Maiusculas(EditCaptcha));
    EditCaptcha->setGeometry(8, 94, 288, 40);
    // EditCaptchaKeyPress: Enter queries.
    connect(EditCaptcha, &QLineEdit::returnPressed, this, [this] { ButBuscarClick(); });

    ButBuscar = new QPushButton(QStringLiteral("Consultar"), pnlConsulta);
    ButBuscar->setObjectName(QStringLiteral("ButBuscar"));
    ButBuscar->setFont(tahoma(16));
    ButBuscar->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    ButBuscar->setGeometry(8, 142, 170, 36);
    connect(ButBuscar, &QPushButton::clicked, this, [this] { ButBuscarClick(); });

    Image1 = new QLabel(pnlConsulta);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFrameStyle(QFrame::Box | QFrame::Plain);
    // A label does not paint its own background by default; without this the white set below would
    // not show.
    Image1->setAutoFillBackground(true);
    QPalette branco = Image1->palette();
    branco.setColor(QPalette::Window, Qt::white);
    Image1->setPalette(branco);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setGeometry(300, 10, 344 + 2, 106 + 2);  // the picture inside a one-pixel frame

    LabAtualizarCaptcha = new QLabel(QStringLiteral("Atualizar Captcha"), pnlConsulta);
    LabAtualizarCaptcha->setObjectName(QStringLiteral("LabAtualizarCaptcha"));
    QFont sublinhada = tahoma(16);
    sublinhada.setBold(true);
    sublinhada.setUnderline(true);
    LabAtualizarCaptcha->setFont(sublinhada);
    QPalette azul = LabAtualizarCaptcha->palette();
    azul.setColor(QPalette::WindowText, Qt::blue);
    LabAtualizarCaptcha->setPalette(azul);
    LabAtualizarCaptcha->setAlignment(Qt::AlignCenter);
    LabAtualizarCaptcha->setCursor(Qt::PointingHandCursor);
    LabAtualizarCaptcha->setGeometry(300, 124, 346, 24);
    new CliqueNoRotulo(LabAtualizarCaptcha, [this] { LabAtualizarCaptchaClick(); });

    ckRemoverEspacosDuplos =
        new QCheckBox(QStringLiteral("Remover espaços duplos dos dados retornados"), pnlConsulta);
    ckRemoverEspacosDuplos->setObjectName(QStringLiteral("ckRemoverEspacosDuplos"));
    ckRemoverEspacosDuplos->setGeometry(8, 188, 420, 22);
}

void TF_CNPJPESQ::criarPainelResultado() {
    // 4 + 218 + 4 = 226, which leaves 658 - 4 - 226 = 428 pixels for the panel's height.
    const int topo = kMargem + kAlturaConsulta + kMargem;
    pnlResultado = novoPainelComMoldura(this, "pnlResultado", topo, kLadoCliente - kMargem - topo);
    for (const CaixaResultado& caixa : kCaixas) {
        const int y = 6 + caixa.linha * kAlturaLinha;
        novoRotulo(pnlResultado, caixa.rotulo, kRecuo + caixa.x, y);
        auto* campo = new QLineEdit(pnlResultado);
        campo->setObjectName(QLatin1String(caixa.nome));
        campo->setGeometry(kRecuo + caixa.x, y + kAlturaRotulo, caixa.largura, kAlturaCaixa);
        vfCampos.append(campo);
    }
    const int y = 6 + kLinhaCnae2 * kAlturaLinha;
    novoRotulo(pnlResultado, "CNAE Secundário(s)", kRecuo, y);
    ListCNAE2 = new QListWidget(pnlResultado);
    ListCNAE2->setObjectName(QStringLiteral("ListCNAE2"));
    // The list takes what is left: y is 6 + 6 * 42 = 258, so it starts at 273 and is 428 - 258 -
    // 15 - 8 = 147 pixels high.
    ListCNAE2->setGeometry(kRecuo, y + kAlturaRotulo, 634,
                           pnlResultado->height() - y - kAlturaRotulo - kRecuo);
}

void TF_CNPJPESQ::addUnattendedState(platform::StateFields& fields) const {
    // Both fields are read from their source, Timer1 and vfConsulta, at each call, so there is no
    // copy of the state to keep in step.
    fields.append({QStringLiteral("countdown"),
                   Timer1->isActive() ? QStringLiteral("1") : QStringLiteral("0")});
    const char* espera = "none";
    switch (vfConsulta->espera()) {
        case EsperaCnpj::Nada:
            break;
        case EsperaCnpj::Captcha:
            espera = "captcha";
            break;
        case EsperaCnpj::Consulta:
            espera = "query";
            break;
    }
    fields.append({QStringLiteral("waiting"), QLatin1String(espera)});
}

// The size is fixed: a window system that stretches the window all the
// same (no window manager keeping the size hints) gets it back, at most
// twice a second so that one insisting on its size is not fought for ever.
void TF_CNPJPESQ::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const QSize fixo(kLadoCliente, kLadoCliente);
    if (event->size() != fixo &&
        (!vfDesdeTamanho.isValid() || vfDesdeTamanho.hasExpired(kIntervaloTamanhoMs))) {
        vfDesdeTamanho.start();
        // Posted to the event loop so that the window is not resized from inside its own resize
        // event; with this as context the call is dropped if the window is gone by then.
        QTimer::singleShot(0, this, [this, fixo] { resize(fixo); });
    }
}

bool TF_CNPJPESQ::eventFilter(QObject* watched, QEvent* event) {
    if (watched == EditCNPJ && event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(event)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            // A disabled captcha box means either that none is needed, and Enter queries, or that
            // one is needed but not there yet, and Enter does nothing.
            if (EditCaptcha->isEnabled()) {
                EditCaptcha->setFocus();
            } else if (!ACBrConsultaCNPJ1->usesCaptcha()) {
                ButBuscarClick();  // no captcha to type: Enter queries
            }
            // The key is swallowed in all these cases, so the line edit never handles Enter
            // itself.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TF_CNPJPESQ::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Show events come again, for instance when a minimised window is restored; a second FormShow
    // would fetch another captcha and overwrite the typed CNPJ.
    if (!vfMostrada) {
        vfMostrada = true;
        ui::centreOnScreen(this);
        FormShow();
        platform::announceWindowShown(this);
    }
}

// Nothing is written on closing; a query under way is dropped at once; the
// run fails when its last query did.
void TF_CNPJPESQ::closeEvent(QCloseEvent* event) {
    Timer1->stop();
    // Comes before the window goes away, so that a late answer does not reach its boxes.
    vfConsulta->cancelar();
    if (vfUltimaFalhou) {
        registrarFalha();
    }
    QWidget::closeEvent(event);
}

// The captcha arrives once the window is up; it takes the focus only when
// argument 2 already filled the CNPJ box.
void TF_CNPJPESQ::FormShow() {
    const QString cnpj = contexto_.argumento(2);
    // With an empty argument the user starts typing in the CNPJ box, and a captcha arriving
    // meanwhile must not pull the focus away.
    vfConsulta->atualizarCaptcha(!cnpj.isEmpty());
    EditCNPJ->setFocus();
    if (!cnpj.isEmpty()) {
        EditCNPJ->setText(digitosParaMascara(cnpj));
        // Qt gives a disabled box no focus: if the captcha box is disabled at this point, the
        // focus stays in EditCNPJ until liberarCaptcha moves it.
        EditCaptcha->setFocus();
    }
}

void TF_CNPJPESQ::LabAtualizarCaptchaClick() {
    vfConsulta->atualizarCaptcha();
}

void TF_CNPJPESQ::ButBuscarClick() {
    vfConsulta->buscar();
}

// Unattended, "READY: F_CNPJPESQ" tells scripts that the window has done all
// a click asked for (the network included) and waits for the user again.
void TF_CNPJPESQ::terminou(FimConsultaCnpj fim) {
    switch (fim) {
        case FimConsultaCnpj::Sucesso:
            vfUltimaFalhou = false;
            break;
        case FimConsultaCnpj::Falha:
            vfUltimaFalhou = true;
            break;
        // These leave the mark as it was: after a failed query, a good refresh or a refused CNPJ
        // does not clear it, and only a successful query does.
        case FimConsultaCnpj::CaptchaAtualizado:
        case FimConsultaCnpj::CnpjRecusado:
        case FimConsultaCnpj::CaptchaRecusado:
        case FimConsultaCnpj::SemDados:
            break;
    }
    platform::announceWindowReady(this);
}

// While a query is under way "Consultar" says so and takes no second one.
void TF_CNPJPESQ::mostrarEspera(EsperaCnpj espera) {
    // Disabling the button does not stop Enter in the boxes, which still calls ButBuscarClick;
    // buscar() itself ignores that while something is awaited.
    ButBuscar->setEnabled(espera == EsperaCnpj::Nada);
    ButBuscar->setText(espera == EsperaCnpj::Consulta ? QStringLiteral("Consultando...")
                                                      : QStringLiteral("Consultar"));
    if (espera == EsperaCnpj::Nada) {
        unsetCursor();
    } else {
        // Children with a cursor of their own, such as the refresh link with its hand, keep it.
        setCursor(Qt::BusyCursor);
    }
}

void TF_CNPJPESQ::Timer1Timer() {
    // A QTimer repeats by default; stopping it first makes the countdown fire once.
    Timer1->stop();
    close();
}

// With only "12" typed this gives "12.   .   /    -  ". QLineEdit::text() would drop the empty
// positions, and a digit typed further on would lose its place.
QString TF_CNPJPESQ::textoCnpj() const {
    // The box's text with a blank in every empty position.
    return EditCNPJ->displayText().replace(u'_', u' ');
}

QString TF_CNPJPESQ::textoCaptcha() const {
    return EditCaptcha->text();
}

bool TF_CNPJPESQ::removerEspacosDuplos() const {
    return ckRemoverEspacosDuplos->isChecked();
}

void TF_CNPJPESQ::desabilitarCaptcha() {
    EditCaptcha->setEnabled(false);
}

void TF_CNPJPESQ::mostrarCaptcha(const QByteArray& png) {
    QPixmap figura;
    // The format is fixed to PNG, so other picture types fail too. The throw comes before Image1
    // is touched, which therefore keeps what it showed.
    if (!figura.loadFromData(png, "PNG")) {
        throw ErroImagem(QStringLiteral("O captcha recebido não é uma imagem PNG."));
    }
    // The room inside the frame is 344 by 106 and the proportions are kept: a picture of 172 by 50
    // is enlarged to 344 by 100.
    Image1->setPixmap(figura.scaled(Image1->contentsRect().size(), Qt::KeepAspectRatio,
                                    Qt::SmoothTransformation));
}

// Setting a text replaces the label's picture. The captcha box is emptied but not disabled here;
// Enter in EditCNPJ queries directly only while that box is disabled.
void TF_CNPJPESQ::mostrarSemCaptcha() {
    EditCaptcha->clear();
    Image1->setText(QStringLiteral("Consulta sem captcha"));
}

void TF_CNPJPESQ::liberarCaptcha(bool focar) {
    EditCaptcha->clear();
    // Must come before setFocus, which has no effect on a disabled box.
    EditCaptcha->setEnabled(true);
    if (focar) {
        EditCaptcha->setFocus();
    }
}

void TF_CNPJPESQ::focarCaptcha() {
    EditCaptcha->setFocus();
}

void TF_CNPJPESQ::focarCnpj() {
    EditCNPJ->setFocus();
    // With everything selected, the next digit typed replaces the old number.
    EditCNPJ->selectAll();
}

void TF_CNPJPESQ::mostrarResultado(const QStringList& valores, const QStringList& cnae2) {
    for (qsizetype i = 0; i < vfCampos.size(); ++i) {
        // value() gives an empty string past the end of the list, so an empty or short list clears
        // the remaining boxes instead of failing.
        vfCampos[i]->setText(valores.value(i));
        // setText leaves the cursor at the end, which would show the tail of a text wider than its
        // box.
        vfCampos[i]->setCursorPosition(0);
    }
    ListCNAE2->clear();
    ListCNAE2->addItems(cnae2);
}

// Same order as mostrarResultado, so value i comes from the box that was given value i.
QStringList TF_CNPJPESQ::valoresDosCampos() const {
    QStringList valores;
    for (const QLineEdit* campo : vfCampos) {
        valores.append(campo->text());
    }
    return valores;
}

void TF_CNPJPESQ::iniciarContagem() {
    // Starting a timer that already runs begins the whole interval again.
    Timer1->start();
}

void TF_CNPJPESQ::pararContagem() {
    Timer1->stop();
}

QWidget* criarJanelaCnpj(const ContextoJob& contexto) {
    try {
        // The window has no parent, so it belongs to the caller. Exceptions from the settings and
        // from the constructor both end in the handler below, and the caller must expect a null
        // pointer.
        return new TF_CNPJPESQ(contexto, lerConfiguracaoCnpj(contexto));
    } catch (const std::exception& erro) {
        platform::showMessage(mensagemErro(erro), platform::MessageIcon::Error);
        registrarFalha();
        return nullptr;
    }
}
