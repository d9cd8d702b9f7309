/*
 * Runs a Python SMTP server as a child process and reads back what it recorded. The constructor
 * starts the script with an output folder and waits for the port it prints; the script leaves its
 * messages, logins and connections there as files, which the accessors read afresh at each call.
 * Those accessors are therefore best called once the client has finished. Certificates are made
 * with openssl the first time a mode other than plain asks for them, and are then shared by the
 * whole test program.
 */
#include "servidor_smtp_teste.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTcpServer>

namespace {

const char kPython[] = "/usr/bin/python3";  // Debian's, where python3-aiosmtpd lives

// Runs openssl inside the folder, so its arguments can be bare file names. A program that does not
// start, takes over 30 s or exits with an error gives false.
bool executar(const QString& pasta, const QStringList& argumentos) {
    QProcess openssl;
    openssl.setWorkingDirectory(pasta);
    openssl.start(QStringLiteral("openssl"), argumentos);
    return openssl.waitForFinished(30000) && openssl.exitCode() == 0;
}

Certificados gerarCertificados() {
    // Static because the returned paths point into it: the folder must outlast this function and
    // goes away when the test program ends.
    static QTemporaryDir pasta;
    const QString p = pasta.path();
    QFile extensoes(p + QStringLiteral("/ext.cnf"));
    extensoes.open(QIODevice::WriteOnly);
    extensoes.write(
        "subjectAltName=DNS:localhost,IP:127.0.0.1\nbasicConstraints=CA:FALSE\n"
        "keyUsage=digitalSignature,keyEncipherment\nextendedKeyUsage=serverAuth\n");
    // Closed before openssl runs, so that the text is on disk when the last command reads it.
    extensoes.close();
    const QStringList ec{QStringLiteral("-newkey"), QStringLiteral("ec"),
                         QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"),
                         QStringLiteral("-nodes")};
    // Order matters: first the self-signed CA, then the server's key and request, then the
    // signature, which needs the files of both earlier steps. The && stops at the first failure.
    const bool ok = executar(p, QStringList{"req", "-x509"} + ec +
                                    QStringList{"-keyout", "ca.key", "-out", "ca.pem", "-days", "2",
                                                "-subj", "/CN=Relatorios Teste CA", "-addext",
                                                "basicConstraints=critical,CA:TRUE", "-addext",
                                                "keyUsage=critical,keyCertSign,cRLSign"}) &&
                    executar(p, QStringList{"req"} + ec +
                                    QStringList{"-keyout", "servidor.key", "-out", "servidor.csr",
                                                "-subj", "/CN=localhost"}) &&
                    executar(p, {"x509", "-req", "-in", "servidor.csr", "-CA", "ca.pem", "-CAkey",
                                 "ca.key", "-CAcreateserial", "-out", "servidor.pem", "-days", "2",
                                 "-extfile", "ext.cnf"});
    EXPECT_TRUE(ok) << "openssl could not make the test certificates";
    return {p + QStringLiteral("/ca.pem"), p + QStringLiteral("/servidor.pem"),
            p + QStringLiteral("/servidor.key")};
}

QStringList listaDe(const QJsonValue& valor) {
    QStringList lista;
    for (const QJsonValue& item : valor.toArray()) {
        lista.append(item.toString());
    }
    return lista;
}

}  // namespace

const Certificados& certificadosDeTeste() {
    // Built on the first call and kept, so the server and the program under test use the same CA.
    static const Certificados certificados = gerarCertificados();
    return certificados;
}

ServidorSmtp::ServidorSmtp(const QString& modo, const QStringList& extras) {
    QStringList argumentos{QStringLiteral(RELATORIOS_TESTS_DIR "/email/servidor_smtp.py"),
                           QStringLiteral("--saida"), saida_.path(), QStringLiteral("--modo"),
                           modo};
    // Plain mode never touches the certificates, so those tests do not need openssl.
    if (modo != QLatin1String("plain")) {
        const Certificados& c = certificadosDeTeste();
        argumentos << QStringLiteral("--cert") << c.cert << QStringLiteral("--chave") << c.chave;
    }
    argumentos += extras;
    processo_ = std::make_unique<QProcess>();
    // Errors from the script go straight to the test's terminal, while standard output stays
    // readable for the port.
    processo_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    processo_->start(QString::fromLatin1(kPython), argumentos);
    // The port arrives as a line of text. A partial line leaves porta_ at 0 and the loop waits
    // again; it gives up when 15 s pass without new output or the process ends.
    while (porta_ == 0 && processo_->waitForReadyRead(15000)) {
        if (processo_->canReadLine()) {
            porta_ = processo_->readLine().trimmed().toInt();
        }
    }
    EXPECT_NE(porta_, 0) << "the SMTP test server did not start";
}

ServidorSmtp::~ServidorSmtp() {
    processo_->kill();
    // Waits for the process to be gone before the members, among them the output folder, are
    // destroyed.
    processo_->waitForFinished(5000);
}

QList<MensagemRecebida> ServidorSmtp::mensagens() const {
    QList<MensagemRecebida> lista;
    const QDir pasta(saida_.path());
    // Sorted by file name, which fixes the order in which tests index the messages.
    for (const QString& nome :
         pasta.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        QFile json(pasta.filePath(nome));
        json.open(QIODevice::ReadOnly);
        const QJsonObject meta = QJsonDocument::fromJson(json.readAll()).object();
        MensagemRecebida m;
        m.mailFrom = meta[QStringLiteral("mail_from")].toString();
        m.destinatarios = listaDe(meta[QStringLiteral("rcpt_tos")]);
        m.opcoesMail = listaDe(meta[QStringLiteral("mail_options")]);
        m.tls = meta[QStringLiteral("tls")].toBool();
        m.login = meta[QStringLiteral("login")].toString();
        m.tamanho = meta[QStringLiteral("tamanho")].toInteger();
        // Drops ".json", 5 characters, to find the message bytes stored beside the data: "x.json"
        // leads to "x.eml". Without that file bytes stays empty.
        QFile eml(pasta.filePath(nome.chopped(5) + QStringLiteral(".eml")));
        if (eml.open(QIODevice::ReadOnly)) {
            m.bytes = eml.readAll();
        }
        lista.append(m);
    }
    return lista;
}

QList<QJsonObject> ServidorSmtp::logins() const {
    QList<QJsonObject> lista;
    QFile arquivo(saida_.path() + QStringLiteral("/auth.jsonl"));
    // One JSON object per line, one line per entry. No file gives an empty list, which is how a
    // test sees that nobody logged in.
    if (arquivo.open(QIODevice::ReadOnly)) {
        while (!arquivo.atEnd()) {
            lista.append(QJsonDocument::fromJson(arquivo.readLine()).object());
        }
    }
    return lista;
}

int ServidorSmtp::conexoes() const {
    QFile arquivo(saida_.path() + QStringLiteral("/conexoes.txt"));
    // Counts line ends, so a connection is counted once its line is complete; without the file the
    // count is 0.
    return arquivo.open(QIODevice::ReadOnly) ? static_cast<int>(arquivo.readAll().count('\n')) : 0;
}

// Port 0 lets the system pick a free port. The number is read before close(), after which it would
// be 0, and with the listener gone a connection to it is refused.
QString portaFechada() {
    QTcpServer servidor;
    servidor.listen(QHostAddress::LocalHost, 0);
    const quint16 porta = servidor.serverPort();
    servidor.close();
    return QString::number(porta);
}
