// Support for the tests of the document jobs: a scratch folder laid out
// like an installation (dados/ with the default template of the mode) and
// the PDF read back the way a user would, as text.
#pragma once

#include <QString>

#include "support/pasta_temporaria.h"
#include "support/pdf_lido.h"

// One document mode as its tests see it.
struct ModoDocumento {
    const char* modo;     // mode keyword
    const char* pedido;   // request file
    const char* modelo;   // template file, in templates/ and dados/
    const char* pdf;      // output PDF
    const char* prefixo;  // error prefix of the job
};

extern const ModoDocumento kModoPromissoria;
extern const ModoDocumento kModoEndereco;
extern const ModoDocumento kModoCce;
extern const ModoDocumento kModoCarne;  // pdf: the path the tests pass as argument 2

// Copies a default template from templates/ into dados/.
void instalarModelo(const PastaTemporaria& pasta, const QString& modelo);

// Copies the mode's default template from templates/ into dados/.
void instalarModelo(const PastaTemporaria& pasta, const ModoDocumento& modo);

// A small picture of the company logo saved at caminho in formato ("BMP",
// "JPEG", "PNG"), whatever the name's extension says.
void gravarLogo(const QString& caminho, const char* formato);
