/*
 * Feeds a file block by block into OpenSSL's MD5 and returns the digest as text, so memory use
 * does not depend on the file's size. The optional callback runs between reads, on the same
 * thread, and slows the digest while it works.
 */
#include "ftp/calcular_md5.h"

#include <openssl/evp.h>

#include <QElapsedTimer>
#include <QFile>
#include <memory>
#include <vector>

#include "base/erros.h"

namespace {

// Large reads keep the digest, not the system calls, the narrow end.
constexpr qint64 kTamanhoLeitura = 1024 * 1024;
// The window repaints at most this often while the digest is computed.
constexpr qint64 kIntervaloProgressoMs = 100;

[[noreturn]] void falharLeitura(const QString& arquivo, const QString& motivo) {
    throw ErroEntradaSaida(
        QStringLiteral("Erro de entrada/saída no arquivo %1: %2").arg(arquivo, motivo));
}

// Lets unique_ptr free the OpenSSL context on each way out, including an exception thrown by a
// read or by progresso.
struct LiberarContexto {
    void operator()(EVP_MD_CTX* contexto) const { EVP_MD_CTX_free(contexto); }
};

}  // namespace

QString calcularMd5(const QString& arquivo, const ProgressoMd5& progresso) {
    QFile entrada(arquivo);
    // Unbuffered, as the blocks are already large and QFile's own buffer would only add a copy.
    if (!entrada.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        falharLeitura(arquivo, entrada.errorString());
    }
    std::unique_ptr<EVP_MD_CTX, LiberarContexto> contexto(EVP_MD_CTX_new());
    if (!contexto || EVP_DigestInit_ex(contexto.get(), EVP_md5(), nullptr) != 1) {
        falharLeitura(arquivo, QStringLiteral("MD5 indisponível"));
    }
    std::vector<char> bloco(kTamanhoLeitura);
    QElapsedTimer desdeProgresso;
    desdeProgresso.start();
    qint64 total = 0;
    for (;;) {
        const qint64 lidos = entrada.read(bloco.data(), kTamanhoLeitura);
        // A negative count is an error, zero the end of the file; a short read simply continues.
        if (lidos < 0) {
            falharLeitura(arquivo, entrada.errorString());
        }
        if (lidos == 0) {
            break;
        }
        EVP_DigestUpdate(contexto.get(), bloco.data(), static_cast<size_t>(lidos));
        total += lidos;
        if (progresso && desdeProgresso.hasExpired(kIntervaloProgressoMs)) {
            desdeProgresso.restart();
            progresso(total);
        }
    }
    // Reports the final total even if the last interval had not expired; an empty file reports 0.
    if (progresso) {
        progresso(total);
    }
    // MD5 fills 16 bytes of this buffer, which become 32 digits.
    unsigned char resumo[EVP_MAX_MD_SIZE];
    unsigned int tamanho = 0;
    EVP_DigestFinal_ex(contexto.get(), resumo, &tamanho);
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<const char*>(resumo), tamanho).toHex().toUpper());
}
