// The search of the PDF view: every occurrence of a text in a PDF document,
// letter case ignored, page after page, in short slices on the main thread's
// event loop, so the window stays responsive and the hits reach the search
// panel as they are found. Each hit carries its rectangles on the page and
// a few words before and after it, from its own line, with the hit as the
// document writes it. The hits are found in the page's text; their
// rectangles come from PDFium's own search of the page (one pass a page),
// or hit by hit where the two disagree on the count. Owned by the search
// panel; main thread.
#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QTimer>
#include <memory>

class QPdfDocument;
class QPdfSearchModel;

struct AchadoPdf {
    int pagina = 0;            // from 0
    QList<QRectF> retangulos;  // in page points, origin at the top left
    QString antes;             // the words before it on its line
    QString texto;             // the hit as the document writes it
    QString depois;            // the words after it on its line
};

struct ContextoAchado {
    QString antes;
    QString texto;
    QString depois;
};

// Where valor occurs in texto, letter case ignored, overlapping hits left out.
QList<qsizetype> posicoesNoTexto(const QString& texto, const QString& valor);

// The hit at inicio (tamanho characters) of a page's text, with up to about
// 30 characters of its line on each side, cut at a word, runs of blanks
// shown as one and "…" where the line goes on.
ContextoAchado contextoDoAchado(const QString& textoPagina, qsizetype inicio, qsizetype tamanho);

class PesquisaPdf : public QObject {
    Q_OBJECT

  public:
    explicit PesquisaPdf(QObject* parent = nullptr);
    ~PesquisaPdf() override;

    // Starts searching documento for valor, dropping a search in progress.
    void iniciar(QPdfDocument* documento, const QString& valor);
    void cancelar();
    bool emAndamento() const { return timer_.isActive(); }
    int paginaAtual() const { return pagina_; }  // pages searched so far

  Q_SIGNALS:
    // Hits found since the last signal, in the document's order.
    void encontrados(const QList<AchadoPdf>& achados);
    // The whole document was searched.
    void concluida(int total);

  private:
    void passo();
    bool carregarPagina();
    AchadoPdf achadoNaPagina(qsizetype indice) const;

    QPointer<QPdfDocument> documento_;
    QString valor_;
    int pagina_ = 0;
    bool paginaCarregada_ = false;
    QString textoPagina_;
    QList<qsizetype> posicoes_;        // hits on the current page
    QList<QList<QRectF>> retangulos_;  // theirs from PDFium's search, when it agrees
    std::unique_ptr<QPdfSearchModel> modelo_;
    qsizetype proxima_ = 0;  // next of posicoes_ to measure
    int total_ = 0;
    QTimer timer_;
};
