// Reading files the jobs are handed: a whole file at once, and a file's
// size in the caller's units. Any thread. Both throw ErroEntradaSaida with
// the file's name and the system's reason.
#pragma once

#include <QByteArray>
#include <QString>

// Every byte of the file.
QByteArray lerArquivoInteiro(const QString& caminho);
// Size of the file in "b" (or ""), "Kb", "Mb" or "Gb"; the file is opened
// for exclusive reading, so a file another program is writing fails.
double tamanhoArquivo(const QString& arquivo, const QString& unidade);
