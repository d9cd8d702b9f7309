// The e-mail module: the composition of the MIME message with GMime
// (mensagem_email.cpp and its streams), loaded only when a message is first
// composed (platform/module_loader.h). The module relatorios_modulo_email
// exports the table below; the program reaches it through
// modulo_email_carregado.cpp, while tests link the same code directly
// (relatorios_email_mime).
#pragma once

#include <memory>

#include "email/mensagem_email.h"

struct ModuloEmail {
    const char* versao;  // the program's version the module was built with
    std::unique_ptr<MensagemEmail> (*comporMensagem)(const RequisicaoEmail& campos);
};

inline constexpr char kNomeModuloEmail[] = "relatorios_modulo_email";
inline constexpr char kEntradaModuloEmail[] = "relatoriosModuloEmail";
