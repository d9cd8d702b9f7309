// Names derived from a report's file name: its base name (print titles,
// suggested file names) and the PDF a window-less conversion writes beside
// it. Pure functions; any thread.
#pragma once

#include <QString>

// The file name without its folder, upper-cased, up to its first dot
// ("dados/vendas.txt" -> "VENDAS"; "a.b.txt" -> "A").
QString nomeBaseRelatorio(const QString& arquivo);

// Where the conversion writes: the report's folder, the base name and
// ".PDF". Where file names ignore letter case (Windows) the folder is
// upper-cased as well; elsewhere that would name another folder, so the
// folder stays as given.
QString nomePdfExterno(const QString& arquivo);

// True when a and b name the same file as far as the conversion is
// concerned: equal ignoring the letter case of ASCII letters (Windows file
// names ignore it; elsewhere a copy that differs only in case would be a
// second file of the same report, which the conversion refuses as Windows
// does).
bool mesmoArquivoRelatorio(const QString& a, const QString& b);
