/*
 * Takes the e-mail job up to the start of the send: it loads the request, writes a waiting line to
 * the result file, updates the waiting window and hands the request to a TEmail. If the request
 * file is missing or the start throws, the error goes to the result file and the program is asked
 * to end from here.
 */
#include "email/enviar_email_ini.h"

#include <QFileInfo>
#include <exception>

#include "base/erros.h"
#include "base/mensagem_erro.h"
#include "common/arquivos_retorno.h"
#include "common/encerramento.h"
#include "common/janela_espera.h"
#include "email/carregar_email.h"
#include "email/linha_destinatario.h"
#include "email/requisicao_email.h"
#include "email/temail.h"

namespace {

// Pixels kept free on either side of the recipient line.
constexpr int kFolgaAguarde = 4;

void iniciarEnvio(const RequisicaoEmail& email, JanelaEspera* janela) {
    // enviarEmailIni merely skips the display when there is no window; the refusal happens here,
    // so it reaches that function's catch and the result file.
    if (janela == nullptr) {
        throw Erro(QStringLiteral("janela de espera inexistente"));
    }
    auto* envio = new TEmail(email, janela->janela());
    envio->iniciar();
}

}  // namespace

void enviarEmailIni(const ContextoJob& contexto) {
    if (!QFileInfo::exists(caminhoEmailIni())) {
        gravarRetorno(QStringLiteral("ERRO: ARQUIVO INI NAO ENCONTRADO."));
        encerrarPrograma();
        return;
    }
    // The file is deleted before the send starts, so from here on the request lives only in this
    // value.
    const RequisicaoEmail email = carregarEmail(true);
    gravarRetorno(QStringLiteral("AGUARDE ENVIANDO EMAIL..."));
    // The margin is taken off both sides: a label 300 pixels wide leaves 292 for the recipient
    // line.
    if (JanelaEspera* janela = contexto.janelaEspera) {
        janela->ativarPisca(true);
        // "Para: " and the address on one line, however long the address,
        // clear of the panel's edges.
        janela->definirAguarde(QStringLiteral("Aguarde enviando email ...\r") +
                               linhaDoDestinatario(email.emailTo, janela->metricasAguarde(),
                                                   janela->larguraAguarde() - 2 * kFolgaAguarde));
    }
    try {
        iniciarEnvio(email, contexto.janelaEspera);
    } catch (const std::exception& erro) {
        // With no send under way, nothing would later close the window, so the program has to be
        // ended here.
        gravarRetorno(QStringLiteral("ERRO: MENSAGEM -  ") + mensagemErro(erro));
        encerrarPrograma();
    }
}
