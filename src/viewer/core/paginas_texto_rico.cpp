// Rich text on pages. A QTextDocument lays its pages out one below the
// other in fixed-point pixels that cannot go past about 33 million, so a
// long report is laid out slice by slice: each slice starts as far down its
// first page as the previous slice ended (an empty line of that height)
// and its pages are drawn on the sheets where they fall, the first one on
// the sheet the previous slice left open.
#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>
#include <QUrl>
#include <memory>

#include "base/erros.h"
#include "platform/allocator.h"
#include "platform/output_file.h"
#include "viewer/core/paginas_texto.h"
#include "viewer/rtf/rtf_reader.h"

namespace {

// The layout's units are pixels of a 96-dpi screen.
constexpr double kPixelsPorMm = 96.0 / 25.4;
constexpr double kTwipsPorMm = 1440.0 / 25.4;
// How far down a slice may reach, with room to spare below the layout's
// limit: a slice's height is at most twice what its lines, rows and
// margins add up to (a line that does not fit leaves a gap at most its
// own height).
constexpr double kAlturaMaxima = 30'000'000.0;
// Paragraphs and table rows in a slice of a document already read.
constexpr int kItensPorFatia = 1000;

double alturaDoQuadro(const QTextFrame& quadro);

// A block's lines and margins, wherever they fall.
double alturaDoBloco(const QTextBlock& bloco) {
    const QTextLayout* layout = bloco.layout();
    const QTextBlockFormat formato = bloco.blockFormat();
    const int linhas = layout->lineCount();
    double altura = 0.0;
    for (int i = 0; i < linhas; ++i) {
        altura += layout->lineAt(i).height();
    }
    if (formato.lineHeightType() == QTextBlockFormat::FixedHeight) {
        altura = qMax(altura, formato.lineHeight() * qMax(1, linhas));
    }
    return altura + formato.topMargin() + formato.bottomMargin();
}

double alturaDasCelulas(const QTextTableCell& celula) {
    double altura = 0.0;
    for (auto it = celula.begin(); !it.atEnd(); ++it) {
        altura += it.currentFrame() != nullptr ? alturaDoQuadro(*it.currentFrame())
                                               : alturaDoBloco(it.currentBlock());
    }
    return altura;
}

// Each row as tall as its tallest cell, with borders and padding.
double alturaDaTabela(const QTextTable& tabela) {
    const QTextTableFormat formato = tabela.format();
    const double bordas = 2.0 * (formato.border() + formato.cellPadding() + formato.cellSpacing());
    double altura = formato.topMargin() + formato.bottomMargin() + bordas;
    for (int linha = 0; linha < tabela.rows(); ++linha) {
        double maior = 0.0;
        for (int coluna = 0; coluna < tabela.columns(); ++coluna) {
            maior = qMax(maior, alturaDasCelulas(tabela.cellAt(linha, coluna)));
        }
        altura += maior + bordas;
    }
    return altura;
}

double alturaDoQuadro(const QTextFrame& quadro) {
    double altura = 0.0;
    for (auto it = quadro.begin(); !it.atEnd(); ++it) {
        if (const QTextFrame* filho = it.currentFrame()) {
            const auto* tabela = qobject_cast<const QTextTable*>(filho);
            altura += tabela != nullptr ? alturaDaTabela(*tabela) : alturaDoQuadro(*filho);
        } else {
            altura += alturaDoBloco(it.currentBlock());
        }
    }
    return altura;
}

// Where the slice's content ends: the bottom of its last line, or of the
// table a last block of no height follows, with the last block's margin.
double fimDoConteudo(const QTextDocument& fatia) {
    const QTextBlock ultimo = fatia.lastBlock();
    const QTextLayout* layout = ultimo.layout();
    const QTextBlockFormat formato = ultimo.blockFormat();
    double fim = layout->position().y();
    const int linhas = layout->lineCount();
    if (formato.lineHeightType() == QTextBlockFormat::FixedHeight) {
        fim += formato.lineHeight() * linhas;
    } else if (linhas > 0) {
        const QTextLine linha = layout->lineAt(linhas - 1);
        fim += linha.y() + linha.height();
    }
    return fim + formato.bottomMargin();
}

// Lays the slices of one report out and draws their pages on consecutive
// sheets.
class PaginadorTextoRico {
  public:
    PaginadorTextoRico(const OpcoesPaginasTexto& opcoes, const FolhaTextoRico& folha)
        : folha_(folha) {
        const QMarginsF& m = opcoes.margensMm;
        pagina_ = QSizeF((opcoes.papelMm.width() - m.left() - m.right()) * kPixelsPorMm,
                         (opcoes.papelMm.height() - m.top() - m.bottom()) * kPixelsPorMm);
    }

    int paginas() const { return paginas_; }

    void acrescentar(QTextDocument& fatia, bool ultima) {
        preparar(fatia);
        const int paginas = fatia.documentLayout()->pageCount();
        if (2.0 * alturaDoQuadro(*fatia.rootFrame()) > kAlturaMaxima) {
            throw ErroRtf(
                QStringLiteral("O relatório tem uma tabela alta demais para ser paginada."));
        }
        if (ultima) {
            for (int pagina = 0; pagina < paginas; ++pagina) {
                desenhar(fatia, pagina);
            }
            paginas_ = primeiraFolha_ + paginas;
            return;
        }
        // The page where the content ends stays open for the next slice.
        const double fim = fimDoConteudo(fatia);
        const int aberta = qBound(0, static_cast<int>(fim / pagina_.height()), paginas);
        for (int pagina = 0; pagina <= aberta; ++pagina) {
            desenhar(fatia, pagina);
        }
        primeiraFolha_ += aberta;
        deslocamento_ = qBound(0.0, fim - aberta * pagina_.height(), pagina_.height());
        paginas_ = primeiraFolha_ + 1;
    }

  private:
    void preparar(QTextDocument& fatia) const {
        fatia.setDocumentMargin(0.0);
        fatia.setPageSize(pagina_);
        if (deslocamento_ <= 0.0) {
            return;
        }
        // The layout ignores a top margin of the first line, so the room the
        // previous slice took is an empty line of that height; a table that
        // opens the slice starts with a block without lines, whose margin
        // counts.
        const QTextBlock primeiro = fatia.begin();
        QTextCursor inicio(primeiro);
        if (primeiro.text().isEmpty() && QTextCursor(primeiro.next()).currentTable() != nullptr) {
            QTextBlockFormat formato = inicio.blockFormat();
            formato.setTopMargin(formato.topMargin() + deslocamento_);
            inicio.setBlockFormat(formato);
            return;
        }
        inicio.insertBlock(inicio.blockFormat(), inicio.blockCharFormat());
        QTextBlockFormat espaco;
        espaco.setLineHeight(deslocamento_, QTextBlockFormat::FixedHeight);
        QTextCursor(fatia.begin()).setBlockFormat(espaco);
    }

    void desenhar(QTextDocument& fatia, int pagina) {
        QPainter* pintor = pintorDaFolha(primeiraFolha_ + pagina);
        if (pintor == nullptr) {
            return;
        }
        const QPaintDevice* dispositivo = pintor->device();
        const QRectF vista(0.0, pagina * pagina_.height(), pagina_.width(), pagina_.height());
        pintor->save();
        pintor->scale(dispositivo->width() / pagina_.width(),
                      dispositivo->height() / pagina_.height());
        pintor->translate(0.0, -vista.top());
        pintor->setClipRect(vista);
        QAbstractTextDocumentLayout::PaintContext contexto;
        contexto.clip = vista;
        contexto.palette.setColor(QPalette::Text, Qt::black);
        fatia.documentLayout()->draw(pintor, contexto);
        pintor->restore();
    }

    // The painter of sheet folha (0-based), asked for once per sheet.
    QPainter* pintorDaFolha(int folha) {
        while (folhaAtual_ < folha) {
            ++folhaAtual_;
            pintor_ = folha_(folhaAtual_ + 1);
        }
        return pintor_;
    }

    const FolhaTextoRico& folha_;
    QSizeF pagina_;              // the area inside the margins, in layout pixels
    int primeiraFolha_ = 0;      // the sheet the current slice's first page falls on
    double deslocamento_ = 0.0;  // how far down that sheet the previous slice ended
    int folhaAtual_ = -1;
    QPainter* pintor_ = nullptr;
    int paginas_ = 0;
};

// A copy of the part of documento from inicio to fim (whole paragraphs and
// tables), with its pictures.
std::unique_ptr<QTextDocument> copiarTrecho(const QTextDocument& documento, int inicio, int fim) {
    QTextCursor trecho(const_cast<QTextDocument*>(&documento));
    trecho.setPosition(inicio);
    trecho.setPosition(fim, QTextCursor::KeepAnchor);
    auto copia = std::make_unique<QTextDocument>();
    copia->setUndoRedoEnabled(false);
    QTextCursor inicioDaCopia(copia.get());
    inicioDaCopia.insertFragment(trecho.selection());
    // A part's first paragraph keeps its format, which the copy leaves out
    // (a page break before it, its spacing).
    const QTextBlock primeiro = documento.findBlock(inicio);
    inicioDaCopia.setPosition(0);
    inicioDaCopia.setBlockFormat(primeiro.blockFormat());
    inicioDaCopia.setBlockCharFormat(primeiro.charFormat());
    for (QTextBlock bloco = copia->begin(); bloco.isValid(); bloco = bloco.next()) {
        for (auto it = bloco.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat formato = it.fragment().charFormat();
            if (formato.isImageFormat()) {
                const QUrl nome(formato.toImageFormat().name());
                copia->addResource(QTextDocument::ImageResource, nome,
                                   documento.resource(QTextDocument::ImageResource, nome));
            }
        }
    }
    return copia;
}

// A document already read, handed over in slices like lerRtfEmFatias: runs
// of its paragraphs and tables (a table's rows count) copied out whole.
void fatiarDocumento(const QTextDocument& documento, const EntregaFatiaRtf& entrega) {
    int inicio = -1;
    int fim = 0;
    int itens = 0;
    const QTextFrame* raiz = documento.rootFrame();
    for (auto it = raiz->begin(); !it.atEnd(); ++it) {
        if (const QTextFrame* quadro = it.currentFrame()) {
            inicio = inicio < 0 ? quadro->firstPosition() - 1 : inicio;
            fim = quadro->lastPosition() + 1;
            const auto* tabela = qobject_cast<const QTextTable*>(quadro);
            itens += tabela != nullptr ? tabela->rows() : 1;
        } else {
            const QTextBlock bloco = it.currentBlock();
            inicio = inicio < 0 ? bloco.position() : inicio;
            fim = bloco.position() + bloco.length() - 1;
            ++itens;
        }
        if (itens >= kItensPorFatia) {
            const auto fatia = copiarTrecho(documento, inicio, fim);
            entrega(*fatia, false);
            inicio = -1;
            itens = 0;
        }
    }
    const auto fatia = copiarTrecho(documento, qMax(0, inicio), inicio < 0 ? 0 : fim);
    entrega(*fatia, true);
}

using Desenho = std::function<void(const FolhaTextoRico&)>;

// Writes the pages desenho lays out as PDF to caminho, replaced only when
// complete.
bool escreverPdf(const QString& caminho, const OpcoesPaginasTexto& opcoes, const Desenho& desenho,
                 QString* erro) {
    if (QFileInfo(caminho).isDir()) {
        *erro =
            QStringLiteral("existe uma pasta com o nome %1").arg(QDir::toNativeSeparators(caminho));
        return false;
    }
    platform::OutputFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly)) {
        *erro = arquivo.errorString();
        return false;
    }
    platform::keepFreedMemory();  // the PDF engine's buffers, page after page
    QPdfWriter escritor(&arquivo);
    escritor.setCreator(QStringLiteral("relatorios"));
    escritor.setTitle(opcoes.titulo);
    escritor.setPageLayout(QPageLayout(
        QPageSize(opcoes.papelMm, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch),
        QPageLayout::Portrait, opcoes.margensMm, QPageLayout::Millimeter));
    QPainter pintor;
    const FolhaTextoRico folha = [&](int) -> QPainter* {
        if (!pintor.isActive()) {
            if (!pintor.begin(&escritor)) {
                throw ErroEntradaSaida(QStringLiteral("O PDF não pôde ser iniciado."));
            }
        } else if (!escritor.newPage()) {
            throw ErroEntradaSaida(QStringLiteral("O PDF não recebeu mais uma página."));
        }
        return &pintor;
    };
    try {
        desenho(folha);
        if (!pintor.isActive()) {
            folha(1);  // an empty report is one blank page
        }
    } catch (const Erro& falha) {
        if (pintor.isActive()) {
            pintor.end();
        }
        arquivo.cancelWriting();
        *erro = falha.mensagem();
        return false;
    }
    pintor.end();
    if (!arquivo.commit()) {
        *erro = arquivo.errorString();
        return false;
    }
    return true;
}

}  // namespace

int paginarTextoRico(const QByteArray& rtf, const OpcoesPaginasTexto& opcoes,
                     const FolhaTextoRico& folha) {
    PaginadorTextoRico paginador(opcoes, folha);
    LimitesRtf limites;
    const QMarginsF& m = opcoes.margensMm;
    limites.larguraMaximaTwips =
        qMax(1, static_cast<int>((opcoes.papelMm.width() - m.left() - m.right()) * kTwipsPorMm));
    lerRtfEmFatias(
        rtf, [&](QTextDocument& fatia, bool ultima) { paginador.acrescentar(fatia, ultima); },
        limites);
    return paginador.paginas();
}

int contarPaginasTextoRico(const QByteArray& rtf, const OpcoesPaginasTexto& opcoes) {
    return paginarTextoRico(rtf, opcoes, [](int) -> QPainter* { return nullptr; });
}

bool exportarTextoRicoPdf(const QByteArray& rtf, const QString& caminho,
                          const OpcoesPaginasTexto& opcoes, QString* erro) {
    return escreverPdf(
        caminho, opcoes, [&](const FolhaTextoRico& folha) { paginarTextoRico(rtf, opcoes, folha); },
        erro);
}

bool exportarDocumentoPdf(const QTextDocument& documento, const QString& caminho,
                          const OpcoesPaginasTexto& opcoes, QString* erro) {
    return escreverPdf(
        caminho, opcoes,
        [&](const FolhaTextoRico& folha) {
            PaginadorTextoRico paginador(opcoes, folha);
            fatiarDocumento(documento, [&](QTextDocument& fatia, bool ultima) {
                paginador.acrescentar(fatia, ultima);
            });
        },
        erro);
}
