// The company-logo step shared by the jobs that print a logo: the picture
// whose path a reader took from [LOGO] logo_empresa (or the bitmap a JPEG
// was converted into) named by the job's cds_logo, which the engine decodes
// when it draws it. Main thread only.
#pragma once

#include <QString>
#include <optional>

namespace engine {
class Dataset;
}

// How a job decides that the logo is already a bitmap.
enum class ComparacaoBmp {
    exata,       // the extension is ".bmp" exactly; ".BMP" is converted
    maiusculas,  // the extension with a to z upper-cased is ".BMP"
};

// Work file that receives a converted logo.
inline constexpr char kLogoConvertido[] = "l.bmp";

// The extension of caminho with its dot (".bmp"), "" when the name has
// none; "\", "/" and ":" all end the folder part.
QString extensaoArquivo(const QString& caminho);

// The bitmap file for the field logo_empresa of the logo at caminho: the
// logo itself, or the converted l.bmp. nullopt when there is no logo (blank
// path or no such file), "" when the picture could not be read or converted
// (never an error).
std::optional<QString> arquivoLogoEmpresa(const QString& caminho, ComparacaoBmp comparacao);

// The logo step: when caminho names an existing file, appends one record to
// cds_logo naming the bitmap (or with a cleared field) and posts it.
void carregarLogoEmpresa(engine::Dataset& cds_logo, const QString& caminho,
                         ComparacaoBmp comparacao);
