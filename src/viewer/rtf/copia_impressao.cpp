#include "viewer/rtf/copia_impressao.h"

#include <QByteArrayView>
#include <algorithm>

namespace {

constexpr QByteArrayView kMarca = "\\fs4 \\fs23 ";
constexpr QByteArrayView kAlfa = "\\uc1\\u945*";
static_assert(kAlfa.size() <= kMarca.size());

bool marcaEm(const QByteArray& texto, qsizetype posicao) {
    if (posicao + kMarca.size() > texto.size()) {
        return false;
    }
    return QByteArrayView(texto)
               .sliced(posicao, kMarca.size())
               .compare(kMarca, Qt::CaseInsensitive) == 0;
}

struct Substituicao {
    qsizetype lido;     // bytes of texto read
    qsizetype escrito;  // bytes at the start of texto that hold the result
};

// Replaces each mark that starts before limite, in place: the replacement
// is shorter than the mark, so a long report is not held twice. The bytes
// from lido on are left as they were.
Substituicao substituirMarcas(QByteArray& texto, qsizetype limite) {
    qsizetype lido = 0;
    qsizetype escrito = 0;
    char* dados = texto.data();
    while (lido < limite) {
        if (dados[lido] == '\\' && marcaEm(texto, lido)) {
            std::copy(kAlfa.begin(), kAlfa.end(), dados + escrito);
            escrito += kAlfa.size();
            lido += kMarca.size();
        } else {
            dados[escrito++] = dados[lido++];
        }
    }
    return {lido, escrito};
}

}  // namespace

QByteArray prepararCopiaImpressao(QByteArray texto) {
    texto.truncate(substituirMarcas(texto, texto.size()).escrito);
    return texto;
}

QByteArray CopiaImpressaoEmPartes::preparar(QByteArrayView parte, bool ultima) {
    QByteArray texto = std::move(pendente_);
    texto.append(parte);
    // Past limite a sequence could reach beyond the bytes at hand.
    const qsizetype limite =
        ultima ? texto.size() : std::max<qsizetype>(0, texto.size() - (kMarca.size() - 1));
    const Substituicao feita = substituirMarcas(texto, limite);
    pendente_ = texto.sliced(feita.lido);
    texto.truncate(feita.escrito);
    return texto;
}
