/*
 * Runs the report viewer's main window, which builds its controls in the constructor and loads the
 * report at the first show event. The file's extension chooses between a text view and a PDF view,
 * and pdfAtivo_ then steers zoom, the search shortcut and the data handed to the report actions.
 * Print, save and e-mail share one path that first gathers the report's description. Text search
 * works on the view's selection and flashes a label on a miss, while PDF search lives in a dock
 * panel whose signals drive the highlights of the PDF view.
 */
#include "viewer/frm_view_rel.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPdfDocument>
#include <QPdfView>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTextBlock>
#include <QToolButton>
#include <QVBoxLayout>
#include <cstdio>

#include "base/erros.h"
#include "base/mensagem_erro.h"
#include "common/texto.h"
#include "platform/message_box.h"
#include "platform/window_reports.h"
#include "viewer/barra_opcoes.h"
#include "viewer/core/carregar_documento_relatorio.h"
#include "viewer/core/papel_relatorio.h"
#include "viewer/enviar_relatorio_email.h"
#include "viewer/imprimir_relatorio.h"
#include "viewer/mensagens_visor.h"
#include "viewer/painel_pesquisa_pdf.h"
#include "viewer/papel_fila.h"
#include "viewer/pesquisa_texto.h"
#include "viewer/salvar_relatorio.h"
#include "viewer/visao_pdf.h"
#include "viewer/visao_texto.h"
#include "viewer/zoom_relatorio.h"

namespace {

constexpr int kMilissegundosPisca = 150;
// The restored window: at least this size, at most this share of the screen.
constexpr QSize kTamanhoRestauradoMinimo(800, 600);
constexpr double kParteDaTela = 0.9;

// The maker's web address and telephone come from the settings.
QString legendaInicial(const ContextoJob& contexto) {
    return QStringLiteral("Ovix Sistemas - %1 - %2")
        .arg(contexto.lerConfiguracao(QStringLiteral("FABRICANTE_SITE")),
             contexto.lerConfiguracao(QStringLiteral("FABRICANTE_TELEFONE")));
}

// Adding the action to the window makes its shortcut work without a button, which F3, Ctrl+F and
// Escape depend on. An empty dica falls back to the caption as tooltip.
QAction* novaAcao(QWidget* janela, const char* nome, const QString& legenda,
                  const QKeySequence& atalho = {}, const QString& dica = {}) {
    auto* acao = new QAction(legenda, janela);
    acao->setObjectName(QLatin1String(nome));
    acao->setShortcut(atalho);
    acao->setToolTip(dica.isEmpty() ? legenda : dica);
    janela->addAction(acao);
    return acao;
}

QIcon icone(const QWidget* janela, QStyle::StandardPixmap figura) {
    return janela->style()->standardIcon(figura);
}

}  // namespace

Tfrm_view_rel::Tfrm_view_rel(const ContextoJob& contexto, QWidget* parent)
    : QMainWindow(parent), contexto_(contexto) {
    setObjectName(QStringLiteral("frm_view_rel"));
    setWindowTitle(legendaInicial(contexto_));
    QFont fonte(QStringLiteral("MS Sans Serif"));
    fonte.setPixelSize(11);
    setFont(fonte);
    // The order matters: the bar's buttons take the actions, the search panel is connected to the
    // PDF document and view, and the restored size is read from the finished bar.
    criarAcoes();
    criarFaixa();
    criarVisoes();
    criarBarraDeStatus();
    criarPainelPesquisaPdf();
    prepararTamanhoRestaurado();
    // Single shot, so each flash step has to start the timer again; passoPisca stops the sequence
    // simply by not doing so.
    tmrPisca_.setSingleShot(true);
    tmrPisca_.setInterval(kMilissegundosPisca);
    connect(&tmrPisca_, &QTimer::timeout, this, [this] { passoPisca(); });
    // The window sees every key before the focused control.
    qApp->installEventFilter(this);
    // Set after the resize and move, so those remain as the geometry the window goes back to when
    // it is restored.
    setWindowState(Qt::WindowMaximized);
}

Tfrm_view_rel::~Tfrm_view_rel() {
    // Taken off first, so events sent while the members and child widgets are being destroyed no
    // longer reach eventFilter.
    qApp->removeEventFilter(this);
}

void Tfrm_view_rel::criarAcoes() {
    actImprimir = novaAcao(this, "actImprimir", QStringLiteral("Imprimir"),
                           QKeySequence(Qt::CTRL | Qt::Key_P), QStringLiteral("Ctrl + P"));
    actSave =
        novaAcao(this, "actSave", QStringLiteral("Salvar"), QKeySequence(Qt::CTRL | Qt::Key_S));
    actEmail = novaAcao(this, "actEmail", QStringLiteral("Enviar Email"));
    actZoomNormal = novaAcao(this, "actZoomNormal", QStringLiteral("Normal"),
                             QKeySequence(Qt::CTRL | Qt::Key_N), QStringLiteral("Ctrl + N"));
    // Neither zoom action has a shortcut of its own; eventFilter handles the keypad keys, with a
    // step separate from the buttons' kPassoZoomBotao.
    actZoomMais =
        novaAcao(this, "actZoomMais", QStringLiteral("Aumentar"), {}, QStringLiteral("Ctrl + +"));
    actZoomMenos =
        novaAcao(this, "actZoomMenos", QStringLiteral("Diminuir"), {}, QStringLiteral("Ctrl + -"));
    actPesquisarF3 = novaAcao(this, "actPesquisarF3", QStringLiteral("actPesquisarF3"),
                              QKeySequence(Qt::Key_F3));
    actPesquisarAtalho = novaAcao(this, "actPesquisarAtalho", QStringLiteral("actPesquisarAtalho"),
                                  QKeySequence(Qt::CTRL | Qt::Key_F));
    actPesquisarPDF = novaAcao(this, "actPesquisarPDF", QStringLiteral("Pesquisar"));
    actFechaPesqPDF = novaAcao(this, "actFechaPesqPDF", QStringLiteral("actFechaPesqPDF"),
                               QKeySequence(Qt::Key_Escape));

    // The three report actions go through executarAcaoRelatorio, so paper and printer are looked
    // up at each click and a failure there keeps the action from starting.
    connect(actImprimir, &QAction::triggered, this, [this] {
        executarAcaoRelatorio([this](const RelatorioAberto& relatorio) {
            imprimirRelatorioVisor(this, relatorio, windowTitle(), *gtPDFDocument1);
        });
    });
    connect(actSave, &QAction::triggered, this, [this] {
        executarAcaoRelatorio(
            [this](const RelatorioAberto& relatorio) { salvarRelatorio(this, relatorio); });
    });
    connect(actEmail, &QAction::triggered, this, [this] {
        executarAcaoRelatorio([this](const RelatorioAberto& relatorio) {
            enviarRelatorioEmail(this, relatorio, *redtRelatorio);
        });
    });
    // The step is ignored when the second argument is true, hence the 0.
    connect(actZoomNormal, &QAction::triggered, this, [this] { mudarZoom(0, true); });
    connect(actZoomMais, &QAction::triggered, this, [this] { mudarZoom(kPassoZoomBotao, false); });
    connect(actZoomMenos, &QAction::triggered, this,
            [this] { mudarZoom(-kPassoZoomBotao, false); });
    connect(actPesquisarF3, &QAction::triggered, this, [this] { FindWord(edtPesquisa->text()); });
    // One shortcut for both modes: a PDF opens the dock panel, a text report moves the focus to
    // the bar's search field.
    connect(actPesquisarAtalho, &QAction::triggered, this, [this] {
        if (modoPdf()) {
            mostrarPainelPesquisaPdf();
        } else {
            edtPesquisa->setFocus(Qt::ShortcutFocusReason);
        }
    });
    connect(actPesquisarPDF, &QAction::triggered, this, [this] { mostrarPainelPesquisaPdf(); });
    connect(actFechaPesqPDF, &QAction::triggered, this, [this] { fecharPainelPesquisaPdf(); });
}

// Groups 1 to 3 serve the text mode and groups 4 and 5 the PDF mode; all are built here, and
// opening a report hides the set it does not use. Both sets are given the same actions, so a
// change to what an action does applies in either mode.
void Tfrm_view_rel::criarFaixa() {
    Ribbon1 = new BarraOpcoes(QStringLiteral("Opções"), this);
    RibbonGroup1 = Ribbon1->adicionarGrupo(QStringLiteral("RibbonGroup1"), QStringLiteral("Geral"));
    Ribbon1->adicionarBotao(RibbonGroup1, QStringLiteral("btnImprimir"),
                            QStringLiteral("&Imprimir"),
                            icone(this, QStyle::SP_FileDialogDetailedView), actImprimir);
    Ribbon1->adicionarBotao(RibbonGroup1, QStringLiteral("btnSalvar"), QStringLiteral("&Salvar"),
                            icone(this, QStyle::SP_DialogSaveButton), actSave);
    Ribbon1->adicionarBotao(RibbonGroup1, QStringLiteral("btnEmail"),
                            QStringLiteral("&Enviar Email"),
                            icone(this, QStyle::SP_MessageBoxInformation), actEmail);

    RibbonGroup2 = Ribbon1->adicionarGrupo(QStringLiteral("RibbonGroup2"), QStringLiteral("Zoom"));
    Ribbon1->adicionarBotao(RibbonGroup2, QStringLiteral("btnZoomNormal"),
                            QStringLiteral("&Normal"), icone(this, QStyle::SP_BrowserReload),
                            actZoomNormal);
    Ribbon1->adicionarBotao(RibbonGroup2, QStringLiteral("btnZoomMais"),
                            QStringLiteral("&Aumentar"), icone(this, QStyle::SP_ArrowUp),
                            actZoomMais);
    Ribbon1->adicionarBotao(RibbonGroup2, QStringLiteral("btnZoomMenos"),
                            QStringLiteral("&Diminuir"), icone(this, QStyle::SP_ArrowDown),
                            actZoomMenos);

    RibbonGroup3 = Ribbon1->adicionarGrupo(QStringLiteral("RibbonGroup3"),
                                           QStringLiteral("         Pesquisa         "));
    auto* rotulo = new QLabel(QStringLiteral("&Pesquisa"));
    rotulo->setObjectName(QStringLiteral("lblPesquisa"));
    edtPesquisa = new QLineEdit;
    edtPesquisa->setObjectName(QStringLiteral("edtPesquisa"));
    edtPesquisa->setFixedWidth(150);
    // The buddy gives the label's "&" its effect: Alt+P moves the focus to the field.
    rotulo->setBuddy(edtPesquisa);
    lblFindTexto = new QLabel(QStringLiteral("Texto não encontrado"));
    lblFindTexto->setObjectName(QStringLiteral("lblFindTexto"));
    QFont calibri(QStringLiteral("Calibri"));
    calibri.setPixelSize(12);
    lblFindTexto->setFont(calibri);
    lblFindTexto->setStyleSheet(QStringLiteral("color: red;"));
    // Hidden until a search fails; FindWord and the flash timer control it from then on.
    lblFindTexto->hide();
    Ribbon1->adicionarWidget(RibbonGroup3, rotulo);
    Ribbon1->adicionarWidget(RibbonGroup3, edtPesquisa);
    Ribbon1->adicionarWidget(RibbonGroup3, lblFindTexto);
    connect(edtPesquisa, &QLineEdit::returnPressed, this,
            [this] { FindWord(edtPesquisa->text()); });

    RibbonGroup4 = Ribbon1->adicionarGrupo(QStringLiteral("RibbonGroup4"), QStringLiteral("PDF"));
    Ribbon1->adicionarBotao(RibbonGroup4, QStringLiteral("btnImprimirPdf"),
                            QStringLiteral("&Imprimir"),
                            icone(this, QStyle::SP_FileDialogDetailedView), actImprimir);
    Ribbon1->adicionarBotao(RibbonGroup4, QStringLiteral("btnSalvarPdf"), QStringLiteral("&Salvar"),
                            icone(this, QStyle::SP_DialogSaveButton), actSave);
    Ribbon1->adicionarBotao(RibbonGroup4, QStringLiteral("btnPesquisarPdf"),
                            QStringLiteral("&Pesquisar"),
                            icone(this, QStyle::SP_FileDialogContentsView), actPesquisarPDF);
    Ribbon1->adicionarBotao(RibbonGroup4, QStringLiteral("btnEmailPdf"),
                            QStringLiteral("&Enviar Email"),
                            icone(this, QStyle::SP_MessageBoxInformation), actEmail);

    RibbonGroup5 =
        Ribbon1->adicionarGrupo(QStringLiteral("RibbonGroup5"), QStringLiteral("Zoom PDF"));
    Ribbon1->adicionarBotao(RibbonGroup5, QStringLiteral("btnZoomNormalPdf"),
                            QStringLiteral("&Normal"), icone(this, QStyle::SP_BrowserReload),
                            actZoomNormal);
    Ribbon1->adicionarBotao(RibbonGroup5, QStringLiteral("btnZoomMaisPdf"),
                            QStringLiteral("&Aumentar"), icone(this, QStyle::SP_ArrowUp),
                            actZoomMais);
    Ribbon1->adicionarBotao(RibbonGroup5, QStringLiteral("btnZoomMenosPdf"),
                            QStringLiteral("&Diminuir"), icone(this, QStyle::SP_ArrowDown),
                            actZoomMenos);
    // Takes the place of the menu bar, above any dock widget, and makes the window the bar's
    // owner.
    setMenuWidget(Ribbon1);
}

// Both views share one layout and one of them is kept hidden, so the visible one fills the whole
// area. The text view is the one shown until a PDF is opened.
void Tfrm_view_rel::criarVisoes() {
    auto* area = new QWidget(this);
    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    redtRelatorio = new VisaoTexto(area);
    redtRelatorio->setObjectName(QStringLiteral("redtRelatorio"));
    connect(redtRelatorio, &QTextEdit::cursorPositionChanged, this,
            [this] { mostrarPosicaoCursor(); });

    // One document for the PDF view, the search panel and printing. It starts out empty, and the
    // view receives it after a successful load.
    gtPDFDocument1 = new QPdfDocument(this);
    gtPDFDocument1->setObjectName(QStringLiteral("gtPDFDocument1"));
    gtPDFRelatorio = new VisaoPdf(area);
    gtPDFRelatorio->setObjectName(QStringLiteral("gtPDFRelatorio"));
    gtPDFRelatorio->setPageMode(QPdfView::PageMode::MultiPage);
    // QPdfView applies its zoom factor in Custom mode only; the fit modes would override the
    // percentage set by mudarZoom.
    gtPDFRelatorio->setZoomMode(QPdfView::ZoomMode::Custom);
    gtPDFRelatorio->setStyleSheet(QStringLiteral("QPdfView { background: gray; }"));
    gtPDFRelatorio->hide();
    connect(gtPDFRelatorio, &VisaoPdf::paginaMostradaMudou, this,
            [this](int pagina) { mostrarPaginaPdf(pagina); });
    layout->addWidget(redtRelatorio);
    layout->addWidget(gtPDFRelatorio);
    setCentralWidget(area);
}

void Tfrm_view_rel::criarBarraDeStatus() {
    auto* barra = new QStatusBar(this);
    barra->setObjectName(QStringLiteral("StatusBar1"));
    const struct {
        const char* texto;
        int largura;
        bool centrado;
    } paineis[] = {{"Linha:", 50, false},
                   {"", 50, true},
                   {"Coluna:", 50, false},
                   {"", 50, true},
                   {"Data do arquivo:", 110, false},
                   {"", 100, false}};
    // PDF mode shows the page where text mode shows the line and column.
    pnlPaginaTitulo = new QLabel(QStringLiteral("Página:"), barra);
    pnlPaginaTitulo->setObjectName(QStringLiteral("pnlPaginaTitulo"));
    pnlPagina = new QLabel(barra);
    pnlPagina->setObjectName(QStringLiteral("pnlPagina"));
    pnlPagina->setAlignment(Qt::AlignCenter);
    // Added before the panels of the table, so in PDF mode the page number stands at the left end,
    // in the space that line and column give up.
    for (QLabel* rotulo : {pnlPaginaTitulo, pnlPagina}) {
        rotulo->setFrameShape(QFrame::Panel);
        rotulo->setFrameShadow(QFrame::Sunken);
        rotulo->setMinimumWidth(50);
        barra->addWidget(rotulo);
        rotulo->hide();
    }
    for (const auto& painel : paineis) {
        auto* rotulo = new QLabel(QString::fromUtf8(painel.texto), barra);
        rotulo->setFixedWidth(painel.largura);
        rotulo->setFrameShape(QFrame::Panel);
        rotulo->setFrameShadow(QFrame::Sunken);
        if (painel.centrado) {
            rotulo->setAlignment(Qt::AlignCenter);
        }
        barra->addWidget(rotulo);
        paineis_.append(rotulo);
    }
    setStatusBar(barra);
}

void Tfrm_view_rel::criarPainelPesquisaPdf() {
    gtPDFSearchPanel1 = new PainelPesquisaPdf(this);
    addDockWidget(Qt::LeftDockWidgetArea, gtPDFSearchPanel1);
    gtPDFSearchPanel1->hide();
    gtPDFSearchPanel1->setDocumento(gtPDFDocument1);
    // Emptying the highlights when a search starts keeps hits of the previous term from mixing
    // with those the panel then hands over.
    connect(gtPDFSearchPanel1, &PainelPesquisaPdf::pesquisaIniciada, this,
            [this] { gtPDFRelatorio->setDestaques({}); });
    connect(gtPDFSearchPanel1, &PainelPesquisaPdf::achadosEncontrados, gtPDFRelatorio,
            &VisaoPdf::adicionarDestaques);
    connect(gtPDFSearchPanel1, &PainelPesquisaPdf::achadoEscolhido, gtPDFRelatorio,
            &VisaoPdf::escolherDestaque);
}

// Maximised at start; restored, the window is centred on its screen, wide
// enough for every caption of the bar (and never wider than the screen).
void Tfrm_view_rel::prepararTamanhoRestaurado() {
    // A window may have no screen to report; the fallback is a 1024 x 768 area at the origin.
    const QScreen* tela = screen();
    const QRect disponivel = tela != nullptr ? tela->availableGeometry() : QRect(0, 0, 1024, 768);
    // On a free area of 1024 x 768, a bar 950 wide turns 800 x 600 into 950 x 600, and the 90%
    // limit of 922 x 691 then cuts it to 922 x 600. The minimum size hint comes after that limit
    // and may exceed it, but the last bound holds everything within the free area.
    QSize tamanho = kTamanhoRestauradoMinimo.expandedTo(sizeHint());
    tamanho.setWidth(qMax(tamanho.width(), Ribbon1->sizeHint().width()));
    tamanho = tamanho.boundedTo(disponivel.size() * kParteDaTela)
                  .expandedTo(minimumSizeHint())
                  .boundedTo(disponivel.size());
    resize(tamanho);
    // Subtracting the window's own centre gives its top-left corner: for 950 x 600 on a 1920 x
    // 1040 area at the origin, (959, 519) less (474, 299) is (485, 220).
    move(disponivel.center() - rect().center());
}

void Tfrm_view_rel::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Show events come again when a hidden window is shown, so the flag limits loading to the
    // first one.
    if (aberto_) {
        return;
    }
    // Set before FormShow, which may open a message box: a show event delivered while that box is
    // up must not load the report again.
    aberto_ = true;
    FormShow();
    // Comes after FormShow because the mode it announces is decided there.
    platform::announceWindowShown(
        this,
        QStringLiteral("modo=%1").arg(pdfAtivo_ ? QStringLiteral("pdf") : QStringLiteral("texto")));
}

void Tfrm_view_rel::FormShow() {
    vfArquivo = contexto_.argumento(2);
    lblFindTexto->hide();
    // Exactly "S": the caller's argument is upper-cased but not trimmed.
    actEmail->setEnabled(contexto_.argumento(3) == QLatin1String("S"));
    // Without a file the window stays open with an empty text view and its initial caption.
    if (!QFileInfo(vfArquivo).isFile()) {
        avisarArquivoNaoEncontrado(vfArquivo);
        gtPDFSearchPanel1->hide();
        gtPDFRelatorio->hide();
        return;
    }
    // Errors from abrirModoPdf end up here; abrirModoTexto reports its own loading errors and
    // carries on.
    try {
        const QString legenda = legendaInicial(contexto_) + QStringLiteral("  --  ( ") +
                                maiusculasAscii(vfArquivo) + QStringLiteral(" )");
        setWindowTitle(legenda);
        // The extension alone decides, whatever its case, so "vendas.Pdf" opens as PDF; the
        // contents are not examined at this point.
        if (maiusculasAscii(vfArquivo).endsWith(QLatin1String(".PDF"))) {
            abrirModoPdf();
        } else {
            abrirModoTexto();
        }
    } catch (const std::exception& erro) {
        platform::showMessage(QStringLiteral("Erro ao abrir view_rel: ") + mensagemErro(erro),
                              platform::MessageIcon::Error);
    }
}

void Tfrm_view_rel::abrirModoTexto() {
    RibbonGroup4->hide();
    RibbonGroup5->hide();
    try {
        DocumentoRelatorio documento = carregarDocumentoRelatorio(vfArquivo);
        if (documento.rico) {
            // Recorded for relatorioAberto: the e-mail export then writes the view's formatted
            // document instead of its plain text.
            visaoRica_ = true;
            // QTextEdit does not take ownership of a document set on it, so the view is made its
            // parent before the unique_ptr lets go. Without a parent, nothing would delete the
            // document after release.
            documento.rico->setParent(redtRelatorio);
            redtRelatorio->setDocument(documento.rico.release());
            redtRelatorio->setTextoRico(true);
        } else {
            redtRelatorio->setPlainText(
                documento.texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        }
    } catch (const std::exception& erro) {
        // Handled here so that the steps below still run after a failed load: the PDF widgets are
        // hidden, and the text view gets the focus and a caret position.
        platform::showMessage(QStringLiteral("Erro ao abrir view_rel: ") + mensagemErro(erro),
                              platform::MessageIcon::Error);
    }
    gtPDFRelatorio->hide();
    gtPDFSearchPanel1->hide();
    redtRelatorio->setFocus(Qt::OtherFocusReason);
    mostrarPosicaoCursor();
}

void Tfrm_view_rel::abrirModoPdf() {
    // The widgets are switched before the file is read, so a failed load leaves the empty PDF view
    // on screen behind the message.
    RibbonGroup1->hide();
    RibbonGroup2->hide();
    RibbonGroup3->hide();
    gtPDFSearchPanel1->hide();
    redtRelatorio->hide();
    gtPDFRelatorio->show();
    const QPdfDocument::Error erro = gtPDFDocument1->load(vfArquivo);
    if (erro != QPdfDocument::Error::None) {
        // Leaves before pdfAtivo_ is set; FormShow turns the exception into the message.
        throw Erro(QStringLiteral("o arquivo não pôde ser lido como PDF."));
    }
    gtPDFRelatorio->setDocument(gtPDFDocument1);
    pdfAtivo_ = true;
    gtPDFRelatorio->setZoomPercentual(kZoomNormal);
    // The first four panels hold line and column with their titles; the file date panels after
    // them stay in both modes.
    for (int i = 0; i < 4; ++i) {
        paineis_[i]->setFixedWidth(0);
        paineis_[i]->hide();
    }
    pnlPaginaTitulo->show();
    pnlPagina->show();
    // Fills the page panel once directly, without waiting for the view's page signal.
    mostrarPaginaPdf(gtPDFRelatorio->paginaMostrada());
}

// Pages count from 0 and are shown from 1: page 0 of 12 reads "1 de 12". A negative page blanks
// the panel.
void Tfrm_view_rel::mostrarPaginaPdf(int pagina) {
    pnlPagina->setText(
        pagina < 0 ? QString()
                   : QStringLiteral("%1 de %2").arg(pagina + 1).arg(gtPDFDocument1->pageCount()));
}

bool Tfrm_view_rel::modoPdf() const {
    return pdfAtivo_;
}

void Tfrm_view_rel::mostrarPosicaoCursor() {
    const QTextCursor cursor = redtRelatorio->textCursor();
    paineis_[1]->setText(QString::number(cursor.blockNumber() + 1));
    paineis_[3]->setText(QString::number(cursor.positionInBlock() + 1));
}

void Tfrm_view_rel::FindWord(const QString& pValue) {
    const QTextCursor atual = redtRelatorio->textCursor();
    // The current selection goes to the search as start and length, with length 0 for a bare
    // caret. After a hit the word found is the selection, so pressing F3 again passes that hit
    // along as the reference for the next search.
    const TrechoTexto selecao{atual.selectionStart(),
                              atual.selectionEnd() - atual.selectionStart()};
    const auto achado = acharPalavra(*redtRelatorio->document(), pValue, selecao);
    QTextCursor cursor(redtRelatorio->document());
    if (achado) {
        // Cancels a flash still under way; otherwise its next step could show the label again
        // after this successful search.
        tmrPisca_.stop();
        passoPisca_ = 0;
        lblFindTexto->hide();
        redtRelatorio->setFocus(Qt::OtherFocusReason);
        // The first call places the anchor and the second extends from it, which selects the word
        // and leaves the caret at its end.
        cursor.setPosition(achado->inicio);
        cursor.setPosition(achado->inicio + achado->tamanho, QTextCursor::KeepAnchor);
        redtRelatorio->setTextCursor(cursor);
        return;
    }
    // A cursor made from the document stands at position 0, so a miss clears the selection and
    // sends the caret to the top, where the next search begins.
    redtRelatorio->setTextCursor(cursor);
    piscarTextoNaoEncontrado();
}

// Shown, hidden and shown again 150 ms apart; it stays visible until a
// later search succeeds. Timers on the main thread keep the window
// responsive while it flashes.
void Tfrm_view_rel::piscarTextoNaoEncontrado() {
    lblFindTexto->show();
    // Two steps are left after this first showing; a further miss during a flash starts the count
    // afresh.
    passoPisca_ = 2;
    tmrPisca_.start();
}

void Tfrm_view_rel::passoPisca() {
    if (passoPisca_ <= 0) {
        return;
    }
    // From 2 to 1 the label is hidden and the timer restarted; from 1 to 0 it is shown and the
    // timer rests. Zero therefore means finished or cancelled, and the check above ignores a
    // timeout that arrives then.
    --passoPisca_;
    lblFindTexto->setVisible(passoPisca_ == 0);
    if (passoPisca_ > 0) {
        tmrPisca_.start();
    }
}

// Steps the zoom of the view in use, in percent. Each view keeps its own value, and passoZoom
// works out the next one from it.
void Tfrm_view_rel::mudarZoom(int passo, bool normal) {
    if (modoPdf()) {
        const int atual = gtPDFRelatorio->zoomPercentual();
        gtPDFRelatorio->setZoomPercentual(normal ? kZoomNormal : passoZoom(atual, passo));
        return;
    }
    const int atual = redtRelatorio->zoom();
    redtRelatorio->setZoom(normal ? kZoomNormal : passoZoom(atual, passo));
}

// Ctrl with the numeric keypad's plus or minus, on release: the text view
// zooms by 10 (in PDF mode too, where it is hidden).
bool Tfrm_view_rel::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyRelease) {
        // The filter is installed on the application, so it also sees objects that are not widgets
        // and widgets of other windows. The null check and the window() comparison let those
        // events pass, keys typed in a dialog among them.
        auto* widget = qobject_cast<QWidget*>(objeto);
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        // The keypad flag is removed so that the comparison accepts Ctrl alone and rejects
        // Ctrl+Shift. The flag is then required separately, which leaves out plus and minus on the
        // main keyboard.
        const Qt::KeyboardModifiers teclas = tecla->modifiers() & ~Qt::KeypadModifier;
        if (widget != nullptr && widget->window() == this && teclas == Qt::ControlModifier &&
            (tecla->modifiers() & Qt::KeypadModifier) &&
            (tecla->key() == Qt::Key_Plus || tecla->key() == Qt::Key_Minus)) {
            redtRelatorio->setZoom(passoZoom(redtRelatorio->zoom(), tecla->key() == Qt::Key_Plus
                                                                        ? kPassoZoomTeclado
                                                                        : -kPassoZoomTeclado));
            // Consumes the release, so the focused control does not receive it as well.
            return true;
        }
    }
    return QMainWindow::eventFilter(objeto, evento);
}

void Tfrm_view_rel::mostrarPainelPesquisaPdf() {
    gtPDFSearchPanel1->abrir();
}

void Tfrm_view_rel::fecharPainelPesquisaPdf() {
    gtPDFSearchPanel1->fechar();
    // Closing the panel also empties the view's highlights, so no marks stay on the pages without
    // their list.
    gtPDFRelatorio->setDestaques({});
}

RelatorioAberto Tfrm_view_rel::relatorioAberto() const {
    // The values are matched by position, so they must follow the order in which RelatorioAberto
    // declares its fields. For a PDF the paper lookup is skipped, and a wrong PAPER setting cannot
    // stop its actions.
    return {vfArquivo, pdfAtivo_, visaoRica_,
            pdfAtivo_ ? QSizeF() : papelRelatorioMm(contexto_, papelPadraoFila),
            contexto_.lerConfiguracao(QStringLiteral("PRINTER"))};
}

// A text report is laid out on the paper of the settings; one they do not
// name cannot be printed or exported, like a missing printer.
void Tfrm_view_rel::executarAcaoRelatorio(const std::function<void(const RelatorioAberto&)>& acao) {
    RelatorioAberto relatorio;
    try {
        // The lookup alone is inside the try: it throws when PAPER names no known size. The detail
        // goes to stderr and the user sees the message for a missing printer.
        relatorio = relatorioAberto();
    } catch (const std::exception& erro) {
        std::fprintf(stderr, "ERRO: %s\n", mensagemErro(erro).toUtf8().constData());
        platform::showMessage(kMensagemSemImpressora, platform::MessageIcon::Error);
        return;
    }
    // Runs outside the try, so each action has to handle its own errors, as enviarRelatorioEmail
    // does.
    acao(relatorio);
}

// The views give their own zoom, selection, caret and page.
void Tfrm_view_rel::addUnattendedState(platform::StateFields& fields) const {
    fields.append(
        {QStringLiteral("mode"), pdfAtivo_ ? QStringLiteral("pdf") : QStringLiteral("text")});
}

QWidget* criarJanelaVisor(const ContextoJob& contexto) {
    // Created without a parent, so no other widget deletes it and its lifetime is left to the
    // caller.
    return new Tfrm_view_rel(contexto);
}
