// The report viewer Tfrm_view_rel: main window of mode RELATORIO (argument
// 3 not "P"). Shows a text report in a read-only text view (search, zoom,
// caret line and column in the status bar) or a PDF report in a PDF view
// (zoom, the page in the status bar) with a search panel docked at the
// left. Opens maximised; restored, it is centred with room for every
// caption of its bar. Opens the report when first shown; closing it ends
// the program. Created by the launcher; main thread.
#pragma once

#include <QList>
#include <QMainWindow>
#include <QTimer>
#include <functional>

#include "common/contexto_job.h"
#include "platform/unattended_state.h"
#include "viewer/relatorio_aberto.h"

class BarraOpcoes;
class PainelPesquisaPdf;
class QAction;
class QLabel;
class QLineEdit;
class QPdfDocument;
class VisaoPdf;
class VisaoTexto;

class Tfrm_view_rel : public QMainWindow, public platform::UnattendedState {
    Q_OBJECT

  public:
    explicit Tfrm_view_rel(const ContextoJob& contexto, QWidget* parent = nullptr);
    ~Tfrm_view_rel() override;

    // Finds the next occurrence of pValue in the text view (F3 and the search box).
    void FindWord(const QString& pValue);

    void addUnattendedState(platform::StateFields& fields) const override;

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

  private:
    void criarAcoes();
    void criarFaixa();
    void criarVisoes();
    void criarBarraDeStatus();
    void criarPainelPesquisaPdf();
    void prepararTamanhoRestaurado();

    void FormShow();
    void abrirModoTexto();
    void abrirModoPdf();
    bool modoPdf() const;
    void mostrarPosicaoCursor();
    void piscarTextoNaoEncontrado();
    void passoPisca();
    void mostrarPaginaPdf(int pagina);
    void mudarZoom(int passo, bool normal);
    void mostrarPainelPesquisaPdf();
    void fecharPainelPesquisaPdf();
    RelatorioAberto relatorioAberto() const;
    void executarAcaoRelatorio(const std::function<void(const RelatorioAberto&)>& acao);

    ContextoJob contexto_;
    QString vfArquivo;  // the report file, argument 2

    BarraOpcoes* Ribbon1 = nullptr;
    QWidget* RibbonGroup1 = nullptr;
    QWidget* RibbonGroup2 = nullptr;
    QWidget* RibbonGroup3 = nullptr;
    QWidget* RibbonGroup4 = nullptr;
    QWidget* RibbonGroup5 = nullptr;
    QLineEdit* edtPesquisa = nullptr;
    QLabel* lblFindTexto = nullptr;
    VisaoTexto* redtRelatorio = nullptr;
    QPdfDocument* gtPDFDocument1 = nullptr;
    VisaoPdf* gtPDFRelatorio = nullptr;
    PainelPesquisaPdf* gtPDFSearchPanel1 = nullptr;
    QList<QLabel*> paineis_;            // StatusBar1's six panels
    QLabel* pnlPaginaTitulo = nullptr;  // "Página:" (PDF mode)
    QLabel* pnlPagina = nullptr;        // "4 de 12" (PDF mode)

    QAction* actImprimir = nullptr;
    QAction* actSave = nullptr;
    QAction* actEmail = nullptr;
    QAction* actZoomNormal = nullptr;
    QAction* actZoomMais = nullptr;
    QAction* actZoomMenos = nullptr;
    QAction* actPesquisarF3 = nullptr;
    QAction* actPesquisarAtalho = nullptr;
    QAction* actPesquisarPDF = nullptr;
    QAction* actFechaPesqPDF = nullptr;

    bool pdfAtivo_ = false;
    bool visaoRica_ = false;  // the text view holds a rich-text report
    bool aberto_ = false;
    QTimer tmrPisca_;     // the flash of lblFindTexto, one step at a time
    int passoPisca_ = 0;  // steps of the flash still to run
};

// The viewer as the launcher's own window of mode RELATORIO.
QWidget* criarJanelaVisor(const ContextoJob& contexto);
