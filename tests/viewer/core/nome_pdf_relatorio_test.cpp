/*
 * Checks the names derived from a report's path: the base name, cut at the first dot and
 * capitalised, the PDF beside the report, and whether two paths count as one file.
 */
#include <gtest/gtest.h>

#include "viewer/core/nome_pdf_relatorio.h"

TEST(NomePdfRelatorioTest, BaseNameAndOutputName) {
    const struct {
        const char* arquivo;
        const char* base;
        const char* pdf;
    } casos[] = {
        {"vendas.txt", "VENDAS", "VENDAS.PDF"},
        {"a.b.txt", "A", "A.PDF"},
        {"sem_ponto", "SEM_PONTO", "SEM_PONTO.PDF"},
        {"Relatório.txt", "RELATóRIO", "RELATóRIO.PDF"},  // only a-z change case
#ifdef Q_OS_WIN
        {".\\dados\\vendas.txt", "VENDAS", ".\\DADOS\\VENDAS.PDF"},
#else
        {"./dados/vendas.txt", "VENDAS", "./dados/VENDAS.PDF"},
        {"Dados.old/x.y.txt", "X", "Dados.old/X.PDF"},
#endif
    };
    for (const auto& caso : casos) {
        const QString arquivo = QString::fromUtf8(caso.arquivo);
        // Dots in folder names don't cut: Dados.old/x.y.txt gives X. Outside Windows the folder
        // keeps its case.
        EXPECT_EQ(nomeBaseRelatorio(arquivo), QString::fromUtf8(caso.base)) << caso.arquivo;
        EXPECT_EQ(nomePdfExterno(arquivo), QString::fromUtf8(caso.pdf)) << caso.arquivo;
    }
}

TEST(NomePdfRelatorioTest, NamesDifferingOnlyInCaseAreTheSameFile) {
    EXPECT_TRUE(
        mesmoArquivoRelatorio(QStringLiteral("dados/r.pdf"), QStringLiteral("dados/R.PDF")));
    // A leading "./" makes no difference either.
    EXPECT_TRUE(mesmoArquivoRelatorio(QStringLiteral("r.pdf"), QStringLiteral("./R.PDF")));
    EXPECT_FALSE(mesmoArquivoRelatorio(QStringLiteral("a.b.pdf"), QStringLiteral("A.PDF")));
}
