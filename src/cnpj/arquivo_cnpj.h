// The result file CNPJ.TXT in the current folder: sixteen labelled lines
// (the company's values as the window's boxes show them), then one
// "CNAE SEC k     = " line per non-empty secondary activity, k counting
// every entry from 1. ANSI code page, CR LF. Written to a temporary file
// and renamed into place, so a failure leaves the earlier file whole. Any
// thread; writers throw ErroEntradaSaida.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

inline const QString kArquivoCnpj = QStringLiteral("CNPJ.TXT");

// The labels of the sixteen lines, in file order.
inline constexpr const char* kRotulosArquivoCnpj[] = {
    "EMPRESA TIPO   = ", "RAZAO SOCIAL   = ", "PORTE          = ", "DATA ABERTURA  = ",
    "FANTASIA       = ", "ENDERECO       = ", "NUMERO         = ", "COMPLEMENTO    = ",
    "BAIRRO         = ", "CIDADE         = ", "UF             = ", "CEP            = ",
    "SITUACAO       = ", "CNAE PRINCIPAL = ", "END.ELETRONICO = ", "TELEFONE       = ",
};
inline constexpr int kLinhasArquivoCnpj = 16;

// The file's bytes. valores holds the sixteen values in file order. Every
// value stays on its line: line breaks and other control characters inside
// it become blanks (linhaDeResultado), and characters the code page lacks
// become "?".
QByteArray montarArquivoCnpj(const QStringList& valores, const QStringList& cnae2);
// Replaces .\CNPJ.TXT with those bytes.
void gravarArquivoCnpj(const QStringList& valores, const QStringList& cnae2);
