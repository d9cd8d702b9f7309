// The FTP module: what the upload needs from libcurl and libcrypto (the
// client of src/platform/ftp and the MD5 of calcular_md5.cpp), loaded only
// when an FTP job runs (platform/module_loader.h). The module
// relatorios_modulo_ftp exports the table below; the program reaches it
// through modulo_ftp_carregado.cpp, while tests link the same code
// directly (relatorios_ftp_bibliotecas).
#pragma once

#include <QString>
#include <memory>

#include "ftp/calcular_md5.h"
#include "platform/ftp/ftp_client.h"

struct ModuloFtp {
    const char* versao;  // the program's version the module was built with
    std::unique_ptr<platform::FtpClient> (*criarCliente)();
    QString (*calcularMd5)(const QString& arquivo, const ProgressoMd5& progresso);
};

inline constexpr char kNomeModuloFtp[] = "relatorios_modulo_ftp";
inline constexpr char kEntradaModuloFtp[] = "relatoriosModuloFtp";
