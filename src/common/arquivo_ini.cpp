#include "common/arquivo_ini.h"

#include <QFile>

#include "common/texto_ansi.h"

namespace {

bool ehBranco(QChar c) {
    return c == u' ' || c == u'\t';
}

QStringView aparadoIni(QStringView texto) {
    qsizetype inicio = 0;
    qsizetype fim = texto.size();
    while (inicio < fim && ehBranco(texto[inicio])) {
        ++inicio;
    }
    while (fim > inicio && ehBranco(texto[fim - 1])) {
        --fim;
    }
    return texto.mid(inicio, fim - inicio);
}

// A pair of matching quotes around the value is removed.
QStringView semAspas(QStringView valor) {
    if (valor.size() >= 2 && (valor.front() == u'"' || valor.front() == u'\'') &&
        valor.back() == valor.front()) {
        return valor.mid(1, valor.size() - 2);
    }
    return valor;
}

QString chaveDeBusca(QStringView nome) {
    return aparadoIni(nome).toString().toCaseFolded();
}

}  // namespace

ArquivoIni ArquivoIni::carregar(const QString& caminho) {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        return ArquivoIni();
    }
    return deBytes(arquivo.readAll());
}

ArquivoIni ArquivoIni::deBytes(const QByteArray& bytes) {
    return deTexto(decodificarTextoMarcado(bytes));
}

ArquivoIni ArquivoIni::deTexto(QStringView texto) {
    ArquivoIni ini;
    Secao* atual = nullptr;  // keys before the first section header belong to none
    qsizetype inicio = 0;
    while (inicio <= texto.size()) {
        qsizetype fim = inicio;
        while (fim < texto.size() && texto[fim] != u'\n' && texto[fim] != u'\r') {
            ++fim;
        }
        const QStringView linha = texto.mid(inicio, fim - inicio);
        // CR LF, LF or a lone CR ends the line.
        inicio = fim +
                 (fim + 1 < texto.size() && texto[fim] == u'\r' && texto[fim + 1] == u'\n' ? 2 : 1);

        const QStringView limpa = aparadoIni(linha);
        if (limpa.isEmpty() || limpa.front() == u';') {
            continue;
        }
        if (limpa.front() == u'[') {
            const qsizetype fecha = limpa.indexOf(u']');
            const QStringView nome = fecha < 0 ? limpa.mid(1) : limpa.mid(1, fecha - 1);
            ini.secoes_.append(Secao());
            atual = &ini.secoes_.last();
            const QString chave = chaveDeBusca(nome);
            if (!ini.indice_.contains(chave)) {
                ini.indice_.insert(chave, ini.secoes_.size() - 1);
            }
            continue;
        }
        const qsizetype igual = limpa.indexOf(u'=');
        if (atual == nullptr || igual <= 0) {
            continue;
        }
        QString chave = chaveDeBusca(limpa.left(igual));
        if (chave.isEmpty() || atual->posicoes.contains(chave)) {
            continue;
        }
        const QStringView valor = semAspas(aparadoIni(limpa.mid(igual + 1)));
        atual->posicoes.insert(chave, atual->valores.size());
        atual->valores.append({std::move(chave), valor.left(kTamanhoMaximoValorIni).toString()});
    }
    return ini;
}

// A section may hold hundreds of thousands of keys: each is found through
// the section's hash, so reading a request stays linear in its size.
const QString* ArquivoIni::Secao::procurar(const QString& chave) const {
    const auto posicao = posicoes.constFind(chave);
    return posicao == posicoes.constEnd() ? nullptr : &valores[posicao.value()].valor;
}

QString ArquivoIni::ler(const QString& secao, const QString& chave, const QString& padrao) const {
    const auto posicao = indice_.constFind(chaveDeBusca(secao));
    if (posicao == indice_.constEnd()) {
        return padrao;
    }
    const QString* valor = secoes_[posicao.value()].procurar(chaveDeBusca(chave));
    return valor == nullptr ? padrao : *valor;
}

bool ArquivoIni::secaoExiste(const QString& secao) const {
    const auto posicao = indice_.constFind(chaveDeBusca(secao));
    return posicao != indice_.constEnd() && !secoes_[posicao.value()].valores.isEmpty();
}

QStringList ArquivoIni::secoesNumeradas(const QString& prefixo) const {
    QStringList nomes;
    for (int numero = 1;; ++numero) {
        const QString nome = prefixo + QString::number(numero);
        if (!secaoExiste(nome)) {
            return nomes;
        }
        nomes.append(nome);
    }
}
