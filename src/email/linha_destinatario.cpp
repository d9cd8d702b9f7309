#include "email/linha_destinatario.h"

namespace {

const QString kRotulo = QStringLiteral("Para: ");
const QChar kReticencias(0x2026);

// The local part cut to n characters: the first half, "…", the rest.
QString localEncurtado(const QString& local, qsizetype n) {
    const qsizetype inicio = (n + 1) / 2;
    return local.left(inicio) + kReticencias + local.right(n - inicio);
}

}  // namespace

QString linhaDoDestinatario(const QString& endereco, const QFontMetrics& metricas, int largura) {
    const auto cabe = [&metricas, largura](const QString& linha) {
        return metricas.horizontalAdvance(linha) <= largura;
    };
    QString inteira = kRotulo + endereco;
    if (cabe(inteira)) {
        return inteira;
    }
    const qsizetype arroba = endereco.indexOf(u'@');
    if (arroba > 0) {
        const QString local = endereco.left(arroba);
        const QString dominio = endereco.mid(arroba);
        // The longest cut of the local part that fits (widths grow with n).
        qsizetype cabem = -1;
        for (qsizetype baixo = 0, alto = local.size() - 1; baixo <= alto;) {
            const qsizetype meio = (baixo + alto) / 2;
            if (cabe(kRotulo + localEncurtado(local, meio) + dominio)) {
                cabem = meio;
                baixo = meio + 1;
            } else {
                alto = meio - 1;
            }
        }
        if (cabem >= 0) {
            return kRotulo + localEncurtado(local, cabem) + dominio;
        }
    }
    // Not even the domain fits: the address loses its middle.
    return kRotulo + metricas.elidedText(endereco, Qt::ElideMiddle,
                                         largura - metricas.horizontalAdvance(kRotulo));
}
