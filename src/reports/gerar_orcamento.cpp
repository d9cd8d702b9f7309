// The job of mode "ORCAMENTO" (gerarOrcamento): reading and parameters under
// one error handler (the request is kept on failure), then the rendering and
// its action under another, after which the request and the converted logo
// are deleted whatever happened.
#include <QString>
#include <exception>

#include "base/erros.h"
#include "base/mensagem_erro.h"
#include "common/encerramento.h"
#include "common/janela_espera.h"
#include "common/texto.h"
#include "email/requisicao_email.h"
#include "email/temail.h"
#include "platform/document_opener.h"
#include "platform/message_box.h"
#include "platform/replace_file.h"
#include "reports/dtm_relato.h"
#include "reports/job_relatorio.h"
#include "reports/logo_empresa.h"
#include "reports/orcamento.h"
#include "reports/pedido_relatorio.h"

namespace {

const QString kPedido = QStringLiteral("dados/orcam.ini");
const QString kPastaPdf = QStringLiteral("dav/");
const QString kNomePadrao = QStringLiteral("orcamento");
const QString kPrefixoErro = QStringLiteral("Não foi possível gerar o orçamento. ");
const QString kPrefixoErroPdf =
    QStringLiteral("Não foi possivel gerar o relatorio. PDF já aberto.\rERRO: ");

void mostrarErro(const QString& texto) {
    platform::showMessage(texto, platform::MessageIcon::Error);
    registrarFalha();
}

// nome_arq names a file inside dav/ (and the marker inside dados/): a name
// that would leave those folders is refused.
bool nomeSeguro(const QString& nome) {
    for (const QChar c : nome) {
        if (c == u'/' || c == u'\\' || c == u':' || c.unicode() < 32) {
            return false;
        }
    }
    return true;
}

// Reads the request, chooses and loads the template and sets every
// parameter and the logo. Throws on any failure.
void prepararOrcamento(const ContextoJob& contexto, DadosOrcamento& dados) {
    carregarOrcamento(dados);
    dtm_relato::definirModelo(dados.rvp_orcamento,
                              modeloOrcamento(contexto.argumento(2), contexto.argumento(3)));
    dados.rvp_orcamento.open();  // a template that cannot be loaded fails here
    for (const auto& [nome, valor] : dados.parametros) {
        dados.rvp_orcamento.setParameter(nome, valor);
    }
    carregarLogoOrcamento(dados);
}

void iniciarEnvio(const ContextoJob& contexto, const DadosOrcamento& dados, const QString& pdf) {
    JanelaEspera* janela = contexto.janelaEspera;
    if (janela == nullptr) {
        throw Erro(QStringLiteral("janela de espera inexistente"));
    }
    janela->definirAguarde(QStringLiteral("Aguarde enviando email..."));
    RequisicaoEmail email = dados.email;  // copies, blind copies and SSL stay empty
    email.emailCC.clear();
    email.emailBCC.clear();
    email.emailSSL.clear();
    email.nome_arq = pdf;  // the single attachment
    auto* envio = new TEmail(email, janela->janela());
    envio->iniciar();
}

// Renders the PDF and does what tipo_imp asks. True when a sender was
// started (it ends the program). Throws on any failure.
bool gerarEAgir(const ContextoJob& contexto, DadosOrcamento& dados, const QString& nomeArq) {
    if (!nomeSeguro(nomeArq)) {
        throw Erro(QStringLiteral("Nome de arquivo inválido: %1").arg(nomeArq));
    }
    const QString pdf = kPastaPdf + nomeArq + QStringLiteral(".pdf");
    gerarPdf(dados.rvp_orcamento, pdf);
    if (dados.tipoImp == QLatin1String("I")) {
        if (contexto.janelaEspera != nullptr) {
            contexto.janelaEspera->definirAguarde(QStringLiteral("Aguarde gerando relatório..."));
        }
        platform::openDocument(pdf);
        return false;
    }
    if (dados.tipoImp == QLatin1String("E")) {
        iniciarEnvio(contexto, dados, pdf);
        return true;
    }
    return false;
}

// The caller's failure marker dados/<nome_arq>.txt, created empty; "" or
// the reason it could not be written.
QString gravarMarcadorFalha(const QString& nomeArq) {
    if (!nomeSeguro(nomeArq)) {
        return QStringLiteral("marcador de falha não gravado: nome de arquivo inválido");
    }
    QString motivo;
    if (!platform::replaceFile(QStringLiteral("dados/") + nomeArq + QStringLiteral(".txt"),
                               QByteArray(), &motivo)) {
        return QStringLiteral("marcador de falha não gravado: ") + motivo;
    }
    return QString();
}

}  // namespace

void gerarOrcamento(const ContextoJob& contexto) {
    if (!pedidoExiste(kPedido)) {
        mostrarErro(QStringLiteral("O arquivo de dados não foi criado. Tente novamente."));
        encerrarPrograma();
        return;
    }
    DadosOrcamento dados;
    try {
        prepararOrcamento(contexto, dados);
    } catch (const std::exception& erro) {
        mostrarErro(kPrefixoErro + mensagemErro(erro));
        encerrarPrograma();
        return;
    }
    const QString nomeArq = aparado(dados.nomeArq).isEmpty() ? kNomePadrao : dados.nomeArq;
    bool enviando = false;
    try {
        enviando = gerarEAgir(contexto, dados, nomeArq);
    } catch (const std::exception& erro) {
        const QString marcador = gravarMarcadorFalha(nomeArq);
        mostrarErro(kPrefixoErroPdf + mensagemErro(erro) +
                    (marcador.isEmpty() ? QString() : QStringLiteral("\r") + marcador));
    }
    apagarSemFalhar(QString::fromLatin1(kLogoConvertido));
    apagarSemFalhar(kPedido);
    if (!enviando) {
        encerrarPrograma();
    }
}
