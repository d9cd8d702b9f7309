// The program's side of the FTP module: the client and the MD5 the upload
// job calls, each loading the module the first time it is needed. The
// client loads it at its first command, so that a missing module fails the
// job as any other FTP error does.
#include <QtGlobal>

#include "ftp/modulo_ftp.h"
#include "platform/module_loader.h"

namespace {

// Loaded the first time; a failure is tried again at the next call.
const ModuloFtp& moduloFtp() {
    static const ModuloFtp& modulo = platform::moduleTable<ModuloFtp>(
        QLatin1String(kNomeModuloFtp), kEntradaModuloFtp, RELATORIOS_VERSAO);
    return modulo;
}

class ClienteFtpDoModulo : public platform::FtpClient {
  public:
    void setOptions(const platform::FtpOptions& options) override { cliente().setOptions(options); }
    void setProgress(platform::FtpProgress* progress) override { cliente().setProgress(progress); }
    bool connected() const override { return cliente_ && cliente_->connected(); }
    void disconnect() override {
        if (cliente_) {
            cliente_->disconnect();
        }
    }
    void connect() override { cliente().connect(); }
    void makeDir(const QString& remotePath) override { cliente().makeDir(remotePath); }
    void put(const QString& localPath, const QString& remotePath) override {
        cliente().put(localPath, remotePath);
    }
    void deleteFile(const QString& remotePath) override { cliente().deleteFile(remotePath); }
    void rename(const QString& fromPath, const QString& toPath) override {
        cliente().rename(fromPath, toPath);
    }

  private:
    platform::FtpClient& cliente() {
        if (!cliente_) {
            cliente_ = moduloFtp().criarCliente();
        }
        return *cliente_;
    }

    std::unique_ptr<platform::FtpClient> cliente_;
};

}  // namespace

namespace platform {

std::unique_ptr<FtpClient> createFtpClient() {
    return std::make_unique<ClienteFtpDoModulo>();
}

}  // namespace platform

QString calcularMd5(const QString& arquivo, const ProgressoMd5& progresso) {
    return moduloFtp().calcularMd5(arquivo, progresso);
}
