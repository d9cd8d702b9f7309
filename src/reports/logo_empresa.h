// The company-logo step shared by the jobs that print a logo: the picture
// whose path a reader took from [LOGO] logo_empresa loaded as bitmap bytes
// into the job's cds_logo. Main thread only.
#pragma once

#include <QByteArray>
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

// The bytes for the field logo_empresa of the logo at caminho: nullopt when
// there is no logo (blank path or no such file), an empty array when the
// picture could not be loaded or converted (never an error).
std::optional<QByteArray> lerLogoEmpresa(const QString& caminho, ComparacaoBmp comparacao);

// The logo step: when caminho names an existing file, appends one record to
// cds_logo with the bitmap bytes (or a cleared field) and posts it.
void carregarLogoEmpresa(engine::Dataset& cds_logo, const QString& caminho,
                         ComparacaoBmp comparacao);
