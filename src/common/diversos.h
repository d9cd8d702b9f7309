// The small free routines every job shares: result-file writers, checksum
// file, drive type, file size, "|" to line breaks, JPEG to bitmap, field
// extraction and the viewer's step trace. None keeps state; all may be
// called from any thread. Paths are relative to the current folder.
#pragma once

#include <QChar>
#include <QString>

// Replaces .\RET.TXT with the single line texto. Throws ErroEntradaSaida.
void gravarRetorno(const QString& texto);
// Appends the line texto to .\RETSMS.TXT. Throws ErroEntradaSaida.
void gravarRetornoSms(const QString& texto);
// Writes the checksum line conteudo into the .md5 file named after arquivo,
// or .\matriz.txt when arquivo is blank. Throws ErroEntradaSaida.
void gravarMd5(const QString& conteudo, const QString& arquivo);
// The checksum file name of a non-blank arquivo: its last four characters
// replaced by ".md5", without its folder ("C:\bkp\dados.rar" -> "dados.md5").
QString nomeArquivoMd5(const QString& arquivo);
// Drive-type text of letra + ":\" ("DISCO FIXO", "DRIVE NAO EXISTE", ...).
QString tipoDrive(const QString& letra);
// Size of the file in "b" (or ""), "Kb", "Mb" or "Gb". Throws ErroEntradaSaida.
double tamanhoArquivo(const QString& arquivo, const QString& unidade);
// Trims blanks and control characters and turns every "|" into a CR.
QString quebraLinhas(const QString& texto);
// Converts the JPEG origem into a BMP next to destino (extension ".bmp");
// returns destino, or "" when the conversion or the saving failed.
// Throws ErroImagem when origem cannot be read as a JPEG picture.
QString jpgParaBmp(const QString& origem, const QString& destino);
// Field number indice (from 0) of texto split at separador, with the quote
// and blank rules of the caller's lists; "" past the last field.
QString pegaCampo(const QString& texto, int indice, QChar separador);
// Step trace of the viewer: records nothing.
void registrarEtapa(const QString& etapa, const QString& categoria);
