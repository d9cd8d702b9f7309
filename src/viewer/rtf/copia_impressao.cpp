#include "viewer/rtf/copia_impressao.h"

#include <QByteArrayView>

namespace {

constexpr QByteArrayView kMarca = "\\fs4 \\fs23 ";
constexpr QByteArrayView kAlfa = "\\uc1\\u945*";

bool marcaEm(const QByteArray& texto, qsizetype posicao) {
    if (posicao + kMarca.size() > texto.size()) {
        return false;
    }
    return QByteArrayView(texto)
               .sliced(posicao, kMarca.size())
               .compare(kMarca, Qt::CaseInsensitive) == 0;
}

}  // namespace

QByteArray prepararCopiaImpressao(const QByteArray& texto) {
    QByteArray copia;
    copia.reserve(texto.size());
    qsizetype posicao = 0;
    while (posicao < texto.size()) {
        if (texto[posicao] == '\\' && marcaEm(texto, posicao)) {
            copia.append(kAlfa);
            posicao += kMarca.size();
        } else {
            copia.append(texto[posicao]);
            ++posicao;
        }
    }
    return copia;
}
