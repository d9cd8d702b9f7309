#include "email/enviar_email_ini.h"

#include <QFileInfo>
#include <exception>

#include "common/diversos.h"
#include "common/encerramento.h"
#include "common/erros.h"
#include "common/janela_espera.h"
#include "email/carregar_email.h"
#include "email/requisicao_email.h"
#include "email/temail.h"

namespace {

void iniciarEnvio() {
    JanelaEspera* janela = janelaEspera();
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

void enviarEmailIni() {
    if (!QFileInfo::exists(caminhoEmailIni())) {
        gravarRetorno(QStringLiteral("ERRO: ARQUIVO INI NAO ENCONTRADO."));
        encerrarPrograma();
        return;
    }
    carregarEmail(true);
    gravarRetorno(QStringLiteral("AGUARDE ENVIANDO EMAIL..."));
    if (JanelaEspera* janela = janelaEspera()) {
        janela->ativarPisca(true);
        janela->definirAguarde(QStringLiteral("Aguarde enviando email ...\rPara: ") +
                               vgEmail.emailTo);
    }
    try {
        iniciarEnvio();
    } catch (const Erro& erro) {
        gravarRetorno(QStringLiteral("ERRO: MENSAGEM -  ") + erro.mensagem());
        encerrarPrograma();
    } catch (const std::exception& erro) {
        gravarRetorno(QStringLiteral("ERRO: MENSAGEM -  ") + QString::fromLocal8Bit(erro.what()));
        encerrarPrograma();
    }
}
