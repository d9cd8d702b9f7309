/*
 * Checks the MD5 of a file against published vectors and against Qt's own hash. Each test writes
 * its input into a temporary folder and hashes it from disk, so the reading is covered as well as
 * the arithmetic. The large case also follows the progress callback, and a file that is absent
 * must raise an exception.
 */
#include "ftp/calcular_md5.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <algorithm>

#include "base/erros.h"
#include "support/pasta_temporaria.h"

namespace {

// entrada is read up to its terminating NUL, so a vector with a NUL byte inside could not be
// written this way.
struct Vetor {
    const char* entrada;
    const char* md5;
};

// The test suite of RFC 1321, appendix A.5, in the upper case the checksum
// files hold.
const Vetor kVetoresRfc1321[] = {
    {"", "D41D8CD98F00B204E9800998ECF8427E"},
    {"a", "0CC175B9C0F1B6A831C399E269772661"},
    {"abc", "900150983CD24FB0D6963F7D28E17F72"},
    {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
    {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
     "D174AB98D277D9F5A5611C2C9F419D9F"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57EDF4A22BE3C955AC49DA2E2107B67A"},
};

TEST(CalcularMd5Test, MatchesTheRfc1321Suite) {
    PastaTemporaria pasta;
    for (const Vetor& vetor : kVetoresRfc1321) {
        // The same file is rewritten for each vector, so a shorter input must also replace a
        // longer one completely.
        pasta.gravar(QStringLiteral("x.bin"), QByteArray(vetor.entrada));
        EXPECT_EQ(calcularMd5(pasta.caminho(QStringLiteral("x.bin"))), QLatin1String(vetor.md5))
            << "entrada: " << vetor.entrada;
    }
}

// Several read blocks and a partial last one, binary bytes included; the
// progress never goes back and ends at the file's size.
TEST(CalcularMd5Test, LargeBinaryFileAcrossReadBlocks) {
    PastaTemporaria pasta;
    QByteArray dados;
    // The 17 extra bytes leave a partial block at the end. The values repeat every 251 bytes, a
    // prime, and are mixed with a term that changes every 4096, so blocks read twice or in the
    // wrong order would alter the hash.
    for (int i = 0; i < 3 * 1024 * 1024 + 17; ++i) {
        dados.append(static_cast<char>((i % 251) ^ (i >> 12)));
    }
    pasta.gravar(QStringLiteral("grande.bin"), dados);
    QList<qint64> progresso;
    EXPECT_EQ(calcularMd5(pasta.caminho(QStringLiteral("grande.bin")),
                          [&progresso](qint64 lidos) { progresso.append(lidos); }),
              QString::fromLatin1(
                  QCryptographicHash::hash(dados, QCryptographicHash::Md5).toHex().toUpper()));
    // Has to stop the test here, because last() needs a list that is not empty.
    ASSERT_FALSE(progresso.isEmpty());
    EXPECT_TRUE(std::is_sorted(progresso.begin(), progresso.end()));
    EXPECT_EQ(progresso.last(), dados.size());
}

TEST(CalcularMd5Test, MissingFileRaisesInputOutputError) {
    PastaTemporaria pasta;
    EXPECT_THROW(calcularMd5(pasta.caminho(QStringLiteral("nao.bin"))), ErroEntradaSaida);
}

}  // namespace
