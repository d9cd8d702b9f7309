// The EMAIL mode: the request file's rules (carregarEmail) in-process, and
// the real program end to end against an aiosmtpd peer.
#include <QDirIterator>

#include "email/carregar_email.h"
#include "email/requisicao_email.h"
#include "envio_fixture.h"
#include "mensagem_lida.h"
#include "support/programa.h"

namespace {

using CarregarEmailTest = EnvioFixture;

TEST_F(CarregarEmailTest, ListaDeAnexosSegueAsSecoesNumeradas) {
    const struct {
        const char* nome;
        const char* ini;
        const char* lista;
    } casos[] = {
        {"NOME_ARQ em branco e ARQ1..ARQ3",
         "[NOME_ARQ]\nnome_arq=\n[ARQ1]\nnome_arq=a.pdf\n[ARQ2]\nnome_arq=b.pdf\n"
         "[ARQ3]\nnome_arq=c.pdf\n",
         "a.pdf|b.pdf|c.pdf"},
        {"só NOME_ARQ", "[NOME_ARQ]\nnome_arq=x.pdf\n", "x.pdf"},
        {"ARQ2 ausente: ARQ3 ignorado",
         "[NOME_ARQ]\nnome_arq=x.pdf\n[ARQ1]\nnome_arq=a.pdf\n[ARQ3]\nnome_arq=c.pdf\n",
         "x.pdf|a.pdf"},
        {"ARQ1 sem nome_arq com a lista começada",
         "[NOME_ARQ]\nnome_arq=x.pdf\n[ARQ1]\noutra=1\n[ARQ2]\nnome_arq=b.pdf\n", "x.pdf||b.pdf"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        vgEmail = RequisicaoEmail();
        pasta.gravarAnsi(QStringLiteral("dados/email.ini"), QString::fromUtf8(caso.ini));
        carregarEmail(false);
        EXPECT_EQ(vgEmail.nome_arq, QString::fromUtf8(caso.lista));
        EXPECT_TRUE(pasta.existe(QStringLiteral("dados/email.ini")));
    }
    pasta.gravarAnsi(QStringLiteral("dados/email.ini"),
                     QStringLiteral("[EMAIL]\nemailMsg=  um|dois|três  \nconfirmaLeitura=s\n"));
    carregarEmail(true);
    EXPECT_EQ(vgEmail.emailMsg, QStringLiteral("um\rdois\rtrês"));
    EXPECT_EQ(vgEmail.confirmaLeitura, QStringLiteral("s"));
    EXPECT_FALSE(pasta.existe(QStringLiteral("dados/email.ini")));
}

class ModoEmailTest : public EnvioFixture {
  protected:
    ResultadoPrograma executar() {
        OpcoesPrograma opcoes;
        opcoes.pasta = pasta.caminho();
        opcoes.argumentos = {QStringLiteral("EMAIL")};
        opcoes.ambiente.insert(QStringLiteral("RELATORIOS_SMTP_CA_FILE"), certificadosDeTeste().ca);
        opcoes.limiteMs = 60000;
        return executarPrograma(opcoes);
    }
    void gravarPedido(const QString& porta) {
        pasta.gravarAnsi(
            QStringLiteral("dados/email.ini"),
            QStringLiteral("[NOME_ARQ]\nnome_arq=\n[ARQ1]\nnome_arq=.\\dav\\orçamento 12.pdf\n"
                           "[ARQ2]\nnome_arq=.\\dados\\planilha.csv\n"
                           "[EMAIL]\nemailFrom=loja@example.com\nemailSenha=%1\n"
                           "emailPorta=%2\nemailSmtp=127.0.0.1\nemailTo=cliente@example.com\n"
                           "emailCC=gerente@example.com\nemailBCC=arquivo@example.com\n"
                           "emailTitulo=Orçamento de peças\n"
                           "emailMsg=Olá, José!|Segue o orçamento.|Atenção ao prazo.\n"
                           "emailSSL=S\nconfirmaLeitura=N\n")
                .arg(kSenha, porta));
    }
    static constexpr const char* kSenha = "Senha-Secreta-77";
};

TEST_F(ModoEmailTest, EnviaOPedidoEEncerraQuandoOEnvioTermina) {
    ServidorSmtp servidor(QStringLiteral("starttls"),
                          {QStringLiteral("--senha"), QString::fromLatin1(kSenha)});
    const QByteArray pdf = QByteArray("%PDF-1.4\n") + QByteArray(200000, 'p');
    pasta.gravar(QStringLiteral("dav/orçamento 12.pdf"), pdf);
    pasta.gravar(QStringLiteral("dados/planilha.csv"), "a;b\r\n1;2\r\n");
    gravarPedido(servidor.porta());

    const ResultadoPrograma r = executar();
    ASSERT_TRUE(r.terminou) << r.saidaErro.toStdString();
    EXPECT_EQ(r.codigoSaida, 0) << r.saidaErro.toStdString();
    EXPECT_EQ(pasta.ler(QStringLiteral("RET.TXT")),
              QByteArray("OK: Email enviado com sucesso.\r\n"));
    EXPECT_FALSE(pasta.existe(QStringLiteral("dados/email.ini")));
    const QStringList janelas = r.linhas(QStringLiteral("WINDOW: "));
    ASSERT_EQ(janelas.size(), 1);
    EXPECT_TRUE(janelas[0].endsWith(
        QStringLiteral("lbl_aguarde=Aguarde enviando email ...\\rPara: cliente@example.com")))
        << janelas[0].toStdString();

    const QList<MensagemRecebida> recebidas = servidor.mensagens();
    ASSERT_EQ(recebidas.size(), 2);
    EXPECT_EQ(recebidas[0].destinatarios, QStringList{QStringLiteral("arquivo@example.com")});
    EXPECT_EQ(recebidas[1].destinatarios, (QStringList{QStringLiteral("cliente@example.com"),
                                                       QStringLiteral("gerente@example.com")}));
    for (const MensagemRecebida& m : recebidas) {
        EXPECT_TRUE(m.tls);
        EXPECT_EQ(m.login, QStringLiteral("loja@example.com"));
        const MensagemLida lida = lerMensagem(m.bytes);
        EXPECT_EQ(lida.assunto, QStringLiteral("Orçamento de peças"));
        EXPECT_EQ(lida.corpo,
                  QStringLiteral("Olá, José!\r\nSegue o orçamento.\r\nAtenção ao prazo."));
        EXPECT_TRUE(lida.confirmacao.isEmpty());
        ASSERT_EQ(lida.anexos.size(), 2);
        EXPECT_EQ(lida.anexos[0].nome, QStringLiteral("orçamento 12.pdf"));
        EXPECT_EQ(lida.anexos[0].bytes, pdf);
        EXPECT_EQ(lida.anexos[1].nome, QStringLiteral("planilha.csv"));
        EXPECT_EQ(lida.anexos[1].tipo, QStringLiteral("text/csv"));
    }

    // The password shows nowhere: not on the terminal, not in any file left.
    EXPECT_FALSE(r.saidaErro.contains(QLatin1String(kSenha)));
    EXPECT_FALSE(r.saida.contains(QLatin1String(kSenha)));
    QDirIterator arquivos(pasta.caminho(), QDir::Files, QDirIterator::Subdirectories);
    while (arquivos.hasNext()) {
        QFile arquivo(arquivos.next());
        arquivo.open(QIODevice::ReadOnly);
        EXPECT_FALSE(arquivo.readAll().contains(kSenha)) << arquivo.fileName().toStdString();
    }

    // Started again without a new request.
    const ResultadoPrograma segunda = executar();
    EXPECT_TRUE(segunda.terminou);
    EXPECT_EQ(segunda.codigoSaida, 1);
    EXPECT_EQ(pasta.ler(QStringLiteral("RET.TXT")),
              QByteArray("ERRO: ARQUIVO INI NAO ENCONTRADO.\r\n"));
}

TEST_F(ModoEmailTest, FalhaDoEnvioFicaNoRetornoEOProgramaTerminaComErro) {
    gravarPedido(portaFechada());
    const ResultadoPrograma r = executar();
    ASSERT_TRUE(r.terminou) << r.saidaErro.toStdString();
    EXPECT_EQ(r.codigoSaida, 1);
    EXPECT_EQ(pasta.ler(QStringLiteral("RET.TXT")),
              QByteArray("ERRO: SMTP ERROR: Login:?\?\?-Other or Undefined Status: Other undefined "
                         "Status\r\n\r\n"));
    EXPECT_FALSE(pasta.existe(QStringLiteral("dados/email.ini")));
}

}  // namespace
