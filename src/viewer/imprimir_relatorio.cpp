#include "viewer/imprimir_relatorio.h"

#include <QFileInfo>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfDocument>
#include <QPrinter>

#include "base/erros.h"
#include "base/mensagem_erro.h"
#include "platform/dialogs.h"
#include "platform/message_box.h"
#include "ui/printer_output.h"
#include "viewer/core/carregar_documento_relatorio.h"
#include "viewer/core/nome_pdf_relatorio.h"
#include "viewer/core/paginas_texto.h"
#include "viewer/mensagens_visor.h"
#include "viewer/rtf/rtf_reader.h"

namespace {

// A PDF page drawn as a picture at more than this would take hundreds of
// megabytes for one sheet; 300 dpi is what office printers print text at.
constexpr int kDpiMaximoPdf = 300;

void avisarFalhaImpressao(const std::exception& erro) {
    platform::showMessage(QStringLiteral("Não foi possível imprimir. ") + mensagemErro(erro),
                          platform::MessageIcon::Error);
}

// The pages chosen in the print dialog, 1-based and inclusive; {1, paginas}
// when it was left at all pages.
std::pair<int, int> intervaloEscolhido(const QPrinter& impressora, int paginas) {
    if (impressora.printRange() == QPrinter::AllPages || impressora.fromPage() <= 0) {
        return {1, paginas};
    }
    return {impressora.fromPage(), impressora.toPage()};
}

// Margins 4, 5, 0, 0 mm, each widened to what the printer cannot print on.
QMarginsF margensImpressao(const QPrinter& impressora) {
    QPageLayout layout = impressora.pageLayout();
    layout.setUnits(QPageLayout::Millimeter);
    const QMarginsF minimas = layout.minimumMargins();
    const QMarginsF desejadas = OpcoesPaginasTexto().margensMm;
    return {qMax(desejadas.left(), minimas.left()), qMax(desejadas.top(), minimas.top()),
            qMax(desejadas.right(), minimas.right()), qMax(desejadas.bottom(), minimas.bottom())};
}

void definirPapel(QPrinter& impressora, const QSizeF& papelMm) {
    impressora.setFullPage(true);
    impressora.setPageLayout(
        QPageLayout(QPageSize(papelMm, QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch),
                    QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter));
}

// The print copy of a text report, laid out for one printer.
struct CopiaParaImprimir {
    DocumentoRelatorio documento;
    OpcoesPaginasTexto opcoes;
    int paginas = 0;
};

// Throws when the report cannot be read or there is no printer to lay it
// out for.
CopiaParaImprimir prepararCopia(QPrinter& impressora, const RelatorioAberto& relatorio) {
    CopiaParaImprimir copia;
    copia.documento = carregarCopiaImpressao(relatorio.arquivo);
    ui::selectQueue(impressora, relatorio.impressora);
    definirPapel(impressora, relatorio.papelMm);
    copia.opcoes.papelMm = relatorio.papelMm;
    copia.opcoes.margensMm = margensImpressao(impressora);
    copia.opcoes.titulo = nomeBaseRelatorio(relatorio.arquivo);
    if (!copia.documento.rtf.isEmpty()) {
        copia.paginas = contarPaginasTextoRico(copia.documento.rtf, copia.opcoes);
        // The pages are drawn in the rectangle inside these margins.
        impressora.setFullPage(false);
        impressora.setPageMargins(copia.opcoes.margensMm, QPageLayout::Millimeter);
    } else {
        copia.paginas = contarPaginasTexto(copia.documento.texto, copia.opcoes);
    }
    return copia;
}

// Pages de..ate of the copy, as laid out when it was counted; pages past
// the last one there is are not asked for.
void imprimirPaginas(CopiaParaImprimir& copia, QPrinter& impressora, int de, int ate) {
    ate = qMin(ate, copia.paginas);
    if (de > ate) {
        return;
    }
    ui::PagePrinter paginas(impressora);
    if (!copia.documento.rtf.isEmpty()) {
        paginarTextoRico(copia.documento.rtf, copia.opcoes, [&](int numero) -> QPainter* {
            return numero >= de && numero <= ate ? &paginas.nextSheet(numero) : nullptr;
        });
        paginas.finish();
        return;
    }
    paginarTexto(copia.documento.texto, copia.opcoes,
                 [&](const engine::Document& documento, const engine::Page& pagina, int numero) {
                     if (numero >= de && numero <= ate) {
                         paginas.print(documento, pagina, numero, copia.paginas);
                     }
                 });
    paginas.finish();
}

// The whole report, one job titled with the window's caption.
void imprimirRelatorio(CopiaParaImprimir& copia, QPrinter& impressora, const QString& legenda) {
    impressora.setDocName(legenda);
    imprimirPaginas(copia, impressora, 1, copia.paginas);
}

// The pages chosen in the dialog, titled with the report's base name.
void imprimirIntervalo(CopiaParaImprimir& copia, QPrinter& impressora) {
    impressora.setDocName(copia.opcoes.titulo);
    const auto [de, ate] = intervaloEscolhido(impressora, copia.paginas);
    imprimirPaginas(copia, impressora, de, ate);
}

void imprimirTexto(QWidget* janela, const RelatorioAberto& relatorio, const QString& legenda) {
    QPrinter impressora(QPrinter::HighResolution);
    CopiaParaImprimir copia;
    try {
        copia = prepararCopia(impressora, relatorio);
    } catch (const ErroEntradaSaida& erro) {
        avisarFalhaImpressao(erro);  // the report went away meanwhile
        return;
    } catch (const ErroRtf& erro) {
        avisarFalhaImpressao(erro);  // rich text that cannot be laid out
        return;
    } catch (const std::exception&) {
        platform::showMessage(kMensagemSemImpressora, platform::MessageIcon::Error);
        return;
    }
    if (!platform::askPrint(janela, impressora, copia.paginas)) {
        return;
    }
    try {
        const auto [de, ate] = intervaloEscolhido(impressora, copia.paginas);
        if (de == 1 && ate == copia.paginas) {
            imprimirRelatorio(copia, impressora, legenda);
        } else {
            imprimirIntervalo(copia, impressora);
        }
    } catch (const std::exception& erro) {
        avisarFalhaImpressao(erro);
    }
}

// The PDF's pages de..ate as pictures at the printer's resolution, drawn
// unscaled from the printable origin.
void imprimirPaginasPdf(QPdfDocument& pdf, QPrinter& impressora, int de, int ate) {
    ui::PagePrinter folhas(impressora);
    const double escala = impressora.resolution() / 72.0;
    for (int pagina = de; pagina <= ate; ++pagina) {
        const QImage imagem =
            pdf.render(pagina - 1, (pdf.pagePointSize(pagina - 1) * escala).toSize());
        if (imagem.isNull()) {
            throw Erro(
                QStringLiteral("A página %1 do documento não pôde ser desenhada.").arg(pagina));
        }
        folhas.nextSheet(pagina).drawImage(QPointF(0, 0), imagem);
    }
    folhas.finish();
}

void imprimirPdf(QWidget* janela, const RelatorioAberto& relatorio, QPdfDocument& pdf) {
    const int paginas = pdf.pageCount();
    if (pdf.status() != QPdfDocument::Status::Ready || paginas <= 0) {
        platform::showMessage(
            QStringLiteral("Não foi possível imprimir. O documento PDF não pôde ser lido."),
            platform::MessageIcon::Error);
        return;
    }
    QPrinter impressora(QPrinter::HighResolution);
    try {
        ui::selectQueue(impressora, relatorio.impressora);
    } catch (const std::exception&) {
        platform::showMessage(kMensagemSemImpressora, platform::MessageIcon::Error);
        return;
    }
    impressora.setDocName(nomeBaseRelatorio(relatorio.arquivo));
    impressora.setResolution(qMin(impressora.resolution(), kDpiMaximoPdf));
    const QSizeF primeira = pdf.pagePointSize(0);
    const QSizeF retrato(qMin(primeira.width(), primeira.height()),
                         qMax(primeira.width(), primeira.height()));
    impressora.setPageLayout(QPageLayout(
        QPageSize(retrato, QPageSize::Point, QString(), QPageSize::FuzzyMatch),
        primeira.width() > primeira.height() ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF(), QPageLayout::Point));
    if (!platform::askPrint(janela, impressora, paginas)) {
        return;
    }
    try {
        const auto [de, ate] = intervaloEscolhido(impressora, paginas);
        imprimirPaginasPdf(pdf, impressora, de, qMin(ate, paginas));
    } catch (const std::exception& erro) {
        avisarFalhaImpressao(erro);
    }
}

}  // namespace

void imprimirRelatorioVisor(QWidget* janela, const RelatorioAberto& relatorio,
                            const QString& legenda, QPdfDocument& pdf) {
    if (!QFileInfo(relatorio.arquivo).isFile()) {
        avisarArquivoNaoEncontrado(relatorio.arquivo);
        return;
    }
    if (relatorio.pdf) {
        imprimirPdf(janela, relatorio, pdf);
    } else {
        imprimirTexto(janela, relatorio, legenda);
    }
}
