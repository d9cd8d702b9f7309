// The composed message: the size declared to the server is the size of
// what is written, whatever the attachment sizes.
#include "email/mensagem_email.h"
#include "envio_fixture.h"

namespace {

using MensagemEmailTest = EnvioFixture;

TEST_F(MensagemEmailTest, TamanhoDeclaradoEOTamanhoEscrito) {
    RequisicaoEmail c = campos(QStringLiteral("25"));
    c.emailCC = QStringLiteral("c@example.com");
    c.emailTitulo = QStringLiteral("Relatório de vendas – março");
    c.confirmaLeitura = QStringLiteral("S");
    QStringList anexos;
    for (const int tamanho : {0, 1, 2, 3, 56, 57, 58, 113, 114, 115, 1000, 70001}) {
        const QString nome = QStringLiteral("a%1.bin").arg(tamanho);
        pasta.gravar(nome, QByteArray(tamanho, 'x'));
        anexos.append(nome);
        c.nome_arq = anexos.join(u'|');
        const std::unique_ptr<MensagemEmail> mensagem = comporMensagemEmail(c);
        EXPECT_EQ(mensagem->tamanho(), mensagem->emBytes().size()) << tamanho;
    }
}

}  // namespace
