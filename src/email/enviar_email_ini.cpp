#include "email/enviar_email_ini.h"

#include <QFileInfo>
#include <exception>

#include "base/erros.h"
#include "base/mensagem_erro.h"
#include "common/arquivos_retorno.h"
#include "common/encerramento.h"
#include "common/janela_espera.h"
#include "email/carregar_email.h"
#include "email/requisicao_email.h"
#include "email/temail.h"

namespace {

void iniciarEnvio(JanelaEspera* janela) {
    if (janela == nullptr) {
        throw Erro(QStringLiteral("janela de espera inexistente"));
    }
    auto* envio = new TEmail(vgEmail.emailTo, vgEmail.emailCC, vgEmail.emailBCC, vgEmail.emailSenha,
                             vgEmail.emailFrom, vgEmail.emailTitulo, vgEmail.emailMsg,
                             vgEmail.nome_arq, vgEmail.emailPorta, vgEmail.emailSmtp,
                             vgEmail.emailSSL, vgEmail.confirmaLeitura, janela->janela());
    envio->iniciar();
}

}  // namespace

void enviarEmailIni(const ContextoJob& contexto) {
    if (!QFileInfo::exists(caminhoEmailIni())) {
        gravarRetorno(QStringLiteral("ERRO: ARQUIVO INI NAO ENCONTRADO."));
        encerrarPrograma();
        return;
    }
    carregarEmail(true);
    gravarRetorno(QStringLiteral("AGUARDE ENVIANDO EMAIL..."));
    if (JanelaEspera* janela = contexto.janelaEspera) {
        janela->ativarPisca(true);
        janela->definirAguarde(QStringLiteral("Aguarde enviando email ...\rPara: ") +
                               vgEmail.emailTo);
    }
    try {
        iniciarEnvio(contexto.janelaEspera);
    } catch (const std::exception& erro) {
        gravarRetorno(QStringLiteral("ERRO: MENSAGEM -  ") + mensagemErro(erro));
        encerrarPrograma();
    }
}
