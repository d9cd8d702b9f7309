/*
 * Reads a whole file, then decodes its bytes as text.
 */
#include "email/ler_arquivo_texto.h"

#include "common/arquivos.h"
#include "common/texto_ansi.h"

QString lerArquivoTexto(const QString& caminho) {
    return decodificarTextoMarcado(lerArquivoInteiro(caminho));
}
