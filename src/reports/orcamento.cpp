/*
 * Loads a quote request from its INI file into a DadosOrcamento: report parameters, one record per
 * item, the logo path, the output name and the e-mail request. carregarOrcamento has to run first,
 * since carregarLogoOrcamento uses the logo path it stores. The collected parameters are only a
 * list here; prepararOrcamento hands them to the project after choosing the template with
 * modeloOrcamento and opening it.
 */
#include "reports/orcamento.h"

#include <QFileInfo>

#include "base/erros.h"
#include "common/arquivo_ini.h"
#include "common/inteiro.h"
#include "common/texto.h"
#include "reports/dtm_relato.h"
#include "reports/logo_empresa.h"
#include "reports/pedido_relatorio.h"

namespace {

const QString kPedido = QStringLiteral("dados/orcam.ini");

QString ler(const ArquivoIni& ini, const char* secao, const char* chave) {
    return ini.ler(QLatin1String(secao), QLatin1String(chave));
}

// Ignores the case of the extension, so ".Bmp" also counts as a bitmap.
bool ehBmp(const QString& caminho) {
    return maiusculasAscii(extensaoArquivo(caminho)) == QLatin1String(".BMP");
}

// A caption flag is off when, trimmed, it is "N" or empty.
bool ligado(const QString& bandeira) {
    // The comparison is case-sensitive and any other value counts as on, so "S", "1" and also "n"
    // show the caption.
    const QString valor = aparado(bandeira);
    return !valor.isEmpty() && valor != QLatin1String("N");
}

// A hidden caption is still sent, as an empty string, so the parameter is set either way.
QString legenda(bool mostrar, const char* texto) {
    return mostrar ? QString::fromUtf8(texto) : QString();
}

// An item picture names its file, which the engine decodes when it draws
// it (so that a quote never holds its pictures whole): a bitmap as it is,
// anything else as a JPEG; a file that cannot be read so draws nothing. No
// field value when the path names no file.
void definirImagemProduto(engine::Dataset& cds, const QString& caminho) {
    const QString campo = QStringLiteral("img_prod");
    if (caminho.isEmpty() || !QFileInfo(caminho).isFile()) {
        cds.clearField(campo);
        return;
    }
    cds.setFile(campo, caminho, ehBmp(caminho) ? QByteArray() : QByteArrayLiteral("jpeg"));
}

// Only appends to the list, so carregarOrcamento clears it first; otherwise a second load would
// add every name again.
void adicionarParametros(const ArquivoIni& ini, DadosOrcamento& dados) {
    auto& p = dados.parametros;
    const auto emitente = [&ini](const char* chave) { return ler(ini, "EMITENTE", chave); };
    p.emplace_back(QStringLiteral("emitenteNome"), emitente("nome"));
    p.emplace_back(QStringLiteral("emitenteCnpj"), emitente("cnpj"));
    p.emplace_back(QStringLiteral("emitenteIe"), emitente("ie"));
    // The separators of the joined parameters are fixed: with an empty bairro, the value still
    // ends in ", ".
    p.emplace_back(QStringLiteral("emitenteEndereco"),
                   emitente("endereco") + QStringLiteral(", ") + emitente("bairro"));
    p.emplace_back(QStringLiteral("emitenteCidade"), emitente("cidade") + QStringLiteral(", ") +
                                                         emitente("uf") + QStringLiteral("   ") +
                                                         emitente("cep"));
    p.emplace_back(QStringLiteral("emitenteSite"),
                   emitente("site") + QStringLiteral("  ") + emitente("email"));
    p.emplace_back(QStringLiteral("emitenteTelefone"),
                   emitente("tel1") + QStringLiteral("  ") + emitente("tel2"));
    // Pairs each parameter name with its INI key. The "cliente" prefix is needed because keys such
    // as nome and cnpj exist in EMITENTE too.
    static constexpr std::pair<const char*, const char*> kCliente[] = {
        {"clienteNome", "nome"},     {"clienteCnpj", "cnpj"},
        {"clienteIe", "ie"},         {"clienteEndereco", "endereco"},
        {"clienteBairro", "bairro"}, {"clienteCidade", "cidade"},
        {"clienteUf", "uf"},
    };
    for (const auto& [parametro, chave] : kCliente) {
        p.emplace_back(QLatin1String(parametro), ler(ini, "CLIENTE", chave));
    }
    p.emplace_back(QStringLiteral("numDav"), ler(ini, "FINAL", "num_dav"));
    p.emplace_back(QStringLiteral("numEcf"), ler(ini, "FINAL", "num_ecf"));
    // Here the parameter has the same name as its key, so one string serves for both; num_dav and
    // num_ecf are set apart above because their names differ.
    static constexpr const char* kFinal[] = {
        "data",     "validade", "entrega", "pagamento", "forma",      "vendedor", "subtotal",
        "desconto", "total",    "obs",     "tecnico",   "solicitado", "aprovado", "parado",
    };
    for (const char* chave : kFinal) {
        p.emplace_back(QLatin1String(chave), ler(ini, "FINAL", chave));
    }
}

void adicionarLegendas(const ArquivoIni& ini, DadosOrcamento& dados) {
    const auto parametro = [&ini](const char* chave) { return ler(ini, "PARAMETROS", chave); };
    // A blank title falls back to the default, while any other title is kept untrimmed. With
    // usa_marca "S" and titulo_marca "  " the caption is "Marca"; with usa_marca "N" it is empty
    // whatever the title says.
    const auto tituloOu = [](const QString& titulo, const char* padrao) {
        return aparado(titulo).isEmpty() ? QString::fromUtf8(padrao) : titulo;
    };
    auto& p = dados.parametros;
    p.emplace_back(QStringLiteral("tmarca"), ligado(parametro("usa_marca"))
                                                 ? tituloOu(parametro("titulo_marca"), "Marca")
                                                 : QString());
    p.emplace_back(
        QStringLiteral("treferencia"),
        ligado(parametro("usa_ref")) ? tituloOu(parametro("titulo_ref"), "Referência") : QString());
    // One flag controls both captions, so the discount and net price headings appear or vanish
    // together.
    const bool descontoUnitario = ligado(parametro("usa_desc_unit"));
    p.emplace_back(QStringLiteral("tdesconto"), legenda(descontoUnitario, "Desconto"));
    p.emplace_back(QStringLiteral("tunit_liq"), legenda(descontoUnitario, "Un. Líquido"));
    p.emplace_back(QStringLiteral("tprazo"),
                   legenda(ligado(parametro("usa_prazo")), "Prazo de entrega:"));
    p.emplace_back(QStringLiteral("tcondicao"),
                   legenda(ligado(parametro("usa_condicao")), "Condição de Pagto:"));
    p.emplace_back(QStringLiteral("tforma"),
                   legenda(ligado(parametro("usa_forma")), "Forma de Pagto:"));
}

// Throws before any item is read, so a bad count ends the load at once and gerarOrcamento keeps
// the request file.
qint64 lerQuantidadeItens(const ArquivoIni& ini) {
    const QString texto = ler(ini, "QUANTIDADE", "itens");
    qint64 itens = 0;
    if (!converterInteiro(texto, &itens)) {
        throw Erro(QStringLiteral("'%1' is not a valid integer value").arg(texto));
    }
    // Only the upper end is limited. Zero or a negative count passes and gives a quote without
    // items, because the item loop starts at 1.
    if (itens > kMaximoItensOrcamento) {
        throw Erro(QStringLiteral("Quantidade de itens acima de %1: %2")
                       .arg(kMaximoItensOrcamento)
                       .arg(itens));
    }
    return itens;
}

// Stricter than ligado, which decides the captions: with usa_marca "X" the caption is shown, but
// marca is false here and the items' brand stays empty.
struct Bandeiras {
    bool marca;       // usa_marca is exactly "S"
    bool referencia;  // usa_ref is exactly "S"
};

// Fills one record from the section secao; the fields must be set between append and post.
void adicionarItem(const ArquivoIni& ini, const QString& secao, Bandeiras bandeiras,
                   engine::Dataset& cds) {
    // Works for fields whose name equals their INI key; those that need a change or a condition
    // are set separately below.
    const auto campo = [&](const char* chave) {
        cds.setField(QLatin1String(chave), ini.ler(secao, QLatin1String(chave)));
    };
    cds.append();
    campo("codigo");
    campo("quantidade");
    campo("unidade");
    QString descricao = ini.ler(secao, QStringLiteral("descricao"));
    // Only the first "|" becomes a line break: "Mesa|azul|2 m" prints "Mesa" and, on the next
    // line, "azul|2 m".
    const qsizetype barra = descricao.indexOf(u'|');
    if (barra >= 0) {
        descricao.replace(barra, 1, QStringLiteral("\r\n"));
    }
    cds.setField(QStringLiteral("descricao"), descricao);
    cds.setField(QStringLiteral("marca"),
                 bandeiras.marca ? ini.ler(secao, QStringLiteral("marca")) : QString());
    cds.setField(QStringLiteral("referencia"),
                 bandeiras.referencia ? ini.ler(secao, QStringLiteral("referencia")) : QString());
    campo("p_unit");
    campo("liq_unit");
    campo("desc_unit");
    campo("subtotal");
    definirImagemProduto(cds, ini.ler(secao, QStringLiteral("img_prod")));
    cds.post();
}

void lerEmail(const ArquivoIni& ini, DadosOrcamento& dados) {
    RequisicaoEmail& email = dados.email;
    email = RequisicaoEmail();
    email.nome_arq = dados.nomeArq;
    email.emailFrom = ler(ini, "EMAIL", "emailFrom");
    email.emailSenha = ler(ini, "EMAIL", "emailSenha");
    email.emailPorta = ler(ini, "EMAIL", "emailPorta");
    email.emailSmtp = ler(ini, "EMAIL", "emailSmtp");
    email.emailTo = ler(ini, "EMAIL", "emailTo");
    email.emailTitulo = ler(ini, "EMAIL", "emailTitulo");
    email.emailMsg = quebraLinhas(ler(ini, "EMAIL", "emailMsg"));
    email.confirmaLeitura = ler(ini, "EMAIL", "confirmaLeitura");
}

}  // namespace

// Both datasets are published to conexoes, through which the project reads them. The template set
// here is a default that prepararOrcamento replaces with the one the arguments select.
DadosOrcamento::DadosOrcamento()
    : cds_orcamento(dtm_relato::cds_orcamento()),
      cds_logo(dtm_relato::cds_logo()),
      rvp_orcamento(conexoes) {
    dtm_relato::publicar(conexoes, cds_orcamento);
    dtm_relato::publicar(conexoes, cds_logo);
    dtm_relato::definirModelo(rvp_orcamento, dtm_relato::rvp_orcamento);
}

// Any error leaves dados partly filled, so the caller must not render from it after a throw.
void carregarOrcamento(DadosOrcamento& dados) {
    const ArquivoIni ini = lerPedidoIni(kPedido);
    dados.parametros.clear();
    adicionarParametros(ini, dados);
    const qint64 itens = lerQuantidadeItens(ini);
    adicionarLegendas(ini, dados);
    dados.tipoImp = aparado(ler(ini, "PARAMETROS", "tipo_imp"));
    const Bandeiras bandeiras{aparado(ler(ini, "PARAMETROS", "usa_marca")) == QLatin1String("S"),
                              aparado(ler(ini, "PARAMETROS", "usa_ref")) == QLatin1String("S")};
    dados.cds_orcamento.clear();
    // Sections are numbered from 1: a count of 3 reads PRODUTO1, PRODUTO2 and PRODUTO3.
    for (qint64 i = 1; i <= itens; ++i) {
        adicionarItem(ini, QStringLiteral("PRODUTO%1").arg(i), bandeiras, dados.cds_orcamento);
    }
    dados.logoEmpresa = ler(ini, "LOGO", "logo_empresa");
    dados.nomeArq = ler(ini, "NOME_ARQ", "nome_arq");
    lerEmail(ini, dados);
}

// Both arguments are trimmed, and unknown values fall back instead of failing: "3" with "2" gives
// orcamento2-2.rav, "3" with "7" gives orcamento2.rav, and an unknown first argument gives the
// default template. The variant matters only for "3" and "4". The results are string literals or a
// shared constant, so the caller never frees them.
const char* modeloOrcamento(const QString& argumento2, const QString& argumento3) {
    const QString tipo = aparado(argumento2);
    const QString variante = aparado(argumento3);
    if (tipo == QLatin1String("2")) {
        return ".\\dados\\orc_razao.rav";
    }
    if (tipo == QLatin1String("3")) {
        if (variante == QLatin1String("1")) {
            return ".\\dados\\orcamento2-1.rav";
        }
        return variante == QLatin1String("2") ? ".\\dados\\orcamento2-2.rav"
                                              : ".\\dados\\orcamento2.rav";
    }
    if (tipo == QLatin1String("4")) {
        return variante == QLatin1String("1") ? ".\\dados\\orcamento_img.rav"
                                              : ".\\dados\\orcamento_img2.rav";
    }
    return dtm_relato::rvp_orcamento;
}

// Does the work of carregarLogoEmpresa and also passes the file name to the report as a parameter,
// which is why it calls arquivoLogoEmpresa itself. prepararOrcamento calls it once the project is
// open.
void carregarLogoOrcamento(DadosOrcamento& dados) {
    const std::optional<QString> logo =
        arquivoLogoEmpresa(dados.logoEmpresa, ComparacaoBmp::maiusculas);
    if (!logo) {
        return;  // no logo file: no record, no parameter
    }
    const QString campo = QStringLiteral("logo_empresa");
    dados.cds_logo.append();
    // A picture that could not be read or converted still gets a record, with the field cleared,
    // and the parameter is then set to an empty string.
    if (logo->isEmpty()) {
        dados.cds_logo.clearField(campo);
    } else {
        dados.cds_logo.setFile(campo, *logo);
    }
    dados.cds_logo.post();
    // the path as read for a bitmap, the converted l.bmp for a JPEG
    dados.rvp_orcamento.setParameter(campo, *logo);
}
