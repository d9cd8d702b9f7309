/*
 * Runs the mock as a child process and exchanges data with it by two routes: answers go in through
 * dados.json in a temporary folder, and the port and the log come back on its standard output. The
 * constructor has to see the port line before the addresses are of use. After that, registro()
 * moves new output into registro_, and the captcha count is taken from there. A failed start is
 * recorded as a test failure and leaves porta_ at 0.
 */
#include "servico_cnpj_teste.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

ServicoCnpj::ServicoCnpj() {
    // Puts the file in place before the script that is given its path starts.
    definirDados(QJsonObject());
    processo_.start(QStringLiteral("/usr/bin/python3"),
                    {QStringLiteral(RELATORIOS_TESTS_DIR "/cnpj/servico_cnpj.py"),
                     pasta_.filePath(QStringLiteral("dados.json")), QLatin1String(kCaptcha)});
    if (!processo_.waitForStarted(10000)) {
        ADD_FAILURE() << "serviço de CNPJ não iniciou";
        return;
    }
    // Waits for a whole line, as output may arrive in pieces. The loop also ends when ten seconds
    // pass without output or the process stops.
    while (!processo_.canReadLine() && processo_.waitForReadyRead(10000)) {
    }
    const QByteArray linha = processo_.readLine().trimmed();
    if (!linha.startsWith("PORT ")) {
        ADD_FAILURE() << "serviço de CNPJ: " << linha.constData()
                      << processo_.readAllStandardError().constData();
        return;
    }
    // "PORT 40123" gives 40123: five characters are skipped.
    porta_ = linha.mid(5).toInt();
}

ServicoCnpj::~ServicoCnpj() {
    // The wait lets the process end before its QProcess and folder are destroyed.
    processo_.kill();
    processo_.waitForFinished(5000);
}

QString ServicoCnpj::endereco() const {
    return QStringLiteral("http://127.0.0.1:%1").arg(porta_);
}

QString ServicoCnpj::enderecoAberto() const {
    return endereco() + QStringLiteral("/cnpj/");
}

void ServicoCnpj::definirDados(const QJsonObject& dados) {
    QFile arquivo(pasta_.filePath(QStringLiteral("dados.json")));
    // On failure this returns from the function, which googletest allows only in one returning
    // void.
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(QJsonDocument(dados).toJson());
}

QStringList ServicoCnpj::registro() {
    // Gives lines just written a moment to arrive; an incomplete line stays buffered for the next
    // call.
    processo_.waitForReadyRead(100);
    while (processo_.canReadLine()) {
        QByteArray linha = processo_.readLine();
        linha.chop(linha.endsWith('\n') ? 1 : 0);
        registro_.append(QString::fromUtf8(linha));
    }
    return registro_;
}

int ServicoCnpj::captchasServidos() {
    return static_cast<int>(
        registro().filter(QRegularExpression(QStringLiteral("^CAPTCHA "))).size());
}

QJsonObject empresaExemplo() {
    const auto atividade = [](const char* codigo, const char* texto) {
        return QJsonObject{{QStringLiteral("code"), QString::fromUtf8(codigo)},
                           {QStringLiteral("text"), QString::fromUtf8(texto)}};
    };
    // arquivoEsperado() spells out these values, so a change here needs one there.
    return QJsonObject{
        {QStringLiteral("status"), QStringLiteral("OK")},
        {QStringLiteral("tipo"), QStringLiteral("MATRIZ")},
        {QStringLiteral("nome"), QString::fromUtf8("PADARIA SÃO JOSÉ LTDA")},
        {QStringLiteral("porte"), QStringLiteral("ME")},
        {QStringLiteral("abertura"), QStringLiteral("03/02/2001")},
        {QStringLiteral("fantasia"), QStringLiteral("PAO QUENTE")},
        {QStringLiteral("logradouro"), QString::fromUtf8("RUA DAS ACÁCIAS")},
        {QStringLiteral("numero"), QStringLiteral("120")},
        {QStringLiteral("complemento"), QStringLiteral("SALA 2")},
        {QStringLiteral("bairro"), QStringLiteral("CENTRO")},
        {QStringLiteral("municipio"), QString::fromUtf8("RIBEIRÃO PRETO")},
        {QStringLiteral("uf"), QStringLiteral("SP")},
        {QStringLiteral("cep"), QStringLiteral("14.010-000")},
        {QStringLiteral("situacao"), QStringLiteral("ATIVA")},
        {QStringLiteral("email"), QStringLiteral("contato@paoquente.com.br")},
        {QStringLiteral("telefone"), QStringLiteral("(16) 3610-0000")},
        {QStringLiteral("atividade_principal"),
         QJsonArray{atividade("10.91-1-02", "Padaria e confeitaria")}},
        {QStringLiteral("atividades_secundarias"),
         QJsonArray{atividade("47.21-1-02", "Padaria e confeitaria com revenda"),
                    atividade("56.11-2-03", "Lanchonetes")}},
    };
}
