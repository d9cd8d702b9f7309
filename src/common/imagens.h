// Picture conversion the jobs share: a JPEG (company logo, product picture)
// turned into the bitmap the templates draw. Any thread.
#pragma once

#include <QString>

// Converts the JPEG origem into a BMP next to destino (extension ".bmp");
// returns destino, or "" when the conversion or the saving failed.
// Throws ErroImagem when origem cannot be read as a JPEG picture.
QString jpgParaBmp(const QString& origem, const QString& destino);
