/*
 * Turns one report into a PDF in two steps. gerarPDFExterno must run first, because it stores the
 * path and leaves behind the state from which salvarPDFExterno picks its route: the PDF flag, an
 * open reader for plain text, a loaded print copy for rich text, or nothing at all. A PDF is
 * copied, while the other two go through the page exporters. Failures end in the return file, in
 * the message callback or, for read errors during export, in an exception.
 */
#include "viewer/core/conversao_relatorio.h"

#include <QFileInfo>
#include <cstdio>

#include <utility>

#include "base/erros.h"
#include "base/mensagem_erro.h"
#include "common/arquivos.h"
#include "common/arquivos_retorno.h"
#include "common/encerramento.h"
#include "common/texto.h"
#include "platform/replace_file.h"
#include "viewer/core/mensagens_relatorio.h"
#include "viewer/core/nome_pdf_relatorio.h"
#include "viewer/core/paginas_texto.h"

namespace {

bool extensaoPdf(const QString& arquivo) {
    return maiusculasAscii(arquivo).endsWith(QLatin1String(".PDF"));
}

}  // namespace

ConversaoRelatorio::ConversaoRelatorio(const ContextoJob& contexto, PapelDaFila papelDaFila,
                                       AvisoErro avisarErro)
    : contexto_(contexto),
      papelDaFila_(std::move(papelDaFila)),
      avisarErro_(std::move(avisarErro)) {}

void ConversaoRelatorio::gerarPDFExterno() {
    arquivo_ = contexto_.argumento(2);
    if (!QFileInfo(arquivo_).isFile()) {
        return;
    }
    if (extensaoPdf(arquivo_)) {
        pdf_ = true;
        return;
    }
    // Plain text is read a part at a time while it is written; rich text
    // is read whole.
    auto leitor = std::make_unique<LeitorTextoRelatorio>(arquivo_);
    // The reader has taken in only the first part by now, enough to recognise rich text. In that
    // case it is dropped and the file is read again from the start.
    if (leitor->richText()) {
        copiaImpressao_ = carregarCopiaImpressao(arquivo_);
    } else {
        textoSimples_ = std::move(leitor);
    }
}

bool ConversaoRelatorio::salvarPDFExterno() {
    const QString destino = nomePdfExterno(arquivo_);
    if (pdf_) {
        try {
            copiarPdf(destino);
        } catch (const std::exception& erro) {
            gravarRetorno(QStringLiteral("Erro: ") + mensagemErro(erro));
        }
    } else if (copiaImpressao_ || textoSimples_) {
        try {
            exportarTexto(destino);
        } catch (const ErroEntradaSaida&) {
            throw;  // the report could not be read: as when it is opened
        } catch (const std::exception&) {
            registrarFalha();
            avisarErro_(kMensagemSemImpressora);
        }
    }
    // Nothing loaded (the report is missing): nothing to write.
    return false;
}

// The copy fails for the report itself, which is what a PDF report named
// with a single dot converts to.
void ConversaoRelatorio::copiarPdf(const QString& destino) {
    QString erro;
    // The name test comes first, so a report is never written over itself. "vendas.pdf" converts
    // to "VENDAS.PDF", equal apart from case, and is refused; "a.b.pdf" converts to "A.PDF" and is
    // copied.
    if (mesmoArquivoRelatorio(arquivo_, destino) ||
        !platform::replaceFile(destino, lerArquivoInteiro(arquivo_), &erro)) {
        gravarRetorno(QStringLiteral("Erro: O arquivo já é um pdf."));
    }
}

void ConversaoRelatorio::exportarTexto(const QString& destino) {
    OpcoesPaginasTexto opcoes;
    opcoes.papelMm = papelRelatorioMm(contexto_, papelDaFila_);
    opcoes.titulo = nomeBaseRelatorio(arquivo_);
    QString erro;
    // The plain-text exporters return a page count or -1, hence the >= 0, while the rich-text one
    // returns a bool. An empty rtf means the print copy was not recognised as rich text, so its
    // texto is exported instead.
    const bool gravado =
        textoSimples_ ? exportarTextoPdf(
                            [this](QString* parte) { return textoSimples_->proximaParte(parte); },
                            destino, opcoes, &erro) >= 0
        : !copiaImpressao_->rtf.isEmpty()
            ? exportarTextoRicoPdf(copiaImpressao_->rtf, destino, opcoes, &erro)
            : exportarTextoPdf(copiaImpressao_->texto, destino, opcoes, &erro) >= 0;
    if (!gravado) {
        std::fprintf(stderr, "ERRO: %s\n", erro.toUtf8().constData());
        gravarRetorno(QStringLiteral("Erro: problema ao salvar arquivo."));
    }
}
