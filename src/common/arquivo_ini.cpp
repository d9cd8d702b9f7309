#include "common/arquivo_ini.h"

#include <QFile>
#include <algorithm>

#include "common/texto_ansi.h"

namespace {

// Up to this many keys a section is scanned; past it its keys get a hash.
constexpr qsizetype kChavesSemHash = 16;

quint64 chaveDoValor(qsizetype secao, int chave) {
    return (static_cast<quint64>(secao) << 32) | static_cast<quint32>(chave);
}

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

// Reads the file line by line into an ArquivoIni.
class ArquivoIni::Leitor {
  public:
    explicit Leitor(ArquivoIni& ini) : ini_(ini) {}

    // Lines of texto, ended by CR LF, LF or a lone CR; a last line without
    // its line break is read too.
    void lerTexto(QStringView texto) {
        qsizetype inicio = 0;
        while (inicio <= texto.size()) {
            qsizetype fim = inicio;
            while (fim < texto.size() && texto[fim] != u'\n' && texto[fim] != u'\r') {
                ++fim;
            }
            lerLinha(texto.mid(inicio, fim - inicio));
            const bool crLf =
                fim + 1 < texto.size() && texto[fim] == u'\r' && texto[fim + 1] == u'\n';
            inicio = fim + (crLf ? 2 : 1);
        }
    }

  private:
    void lerLinha(QStringView linha) {
        const QStringView limpa = aparadoIni(linha);
        if (limpa.isEmpty() || limpa.front() == u';') {
            return;
        }
        if (limpa.front() == u'[') {
            const qsizetype fecha = limpa.indexOf(u']');
            const QStringView nome = fecha < 0 ? limpa.mid(1) : limpa.mid(1, fecha - 1);
            ini_.secoes_.append({ini_.valores_.size(), 0});
            atual_ = ini_.secoes_.size() - 1;
            const QString chave = chaveDeBusca(nome);
            if (!ini_.indice_.contains(chave)) {
                ini_.indice_.insert(chave, ini_.secoes_.size() - 1);
            }
            return;
        }
        const qsizetype igual = limpa.indexOf(u'=');
        if (atual_ < 0 || igual <= 0) {
            return;  // keys before the first section header belong to none
        }
        const QString nome = chaveDeBusca(limpa.left(igual));
        if (nome.isEmpty()) {
            return;
        }
        const int chave = indiceDaChave(nome);
        if (ini_.procurar(atual_, chave) != nullptr) {
            return;
        }
        const QStringView valor = semAspas(aparadoIni(limpa.mid(igual + 1)));
        ini_.valores_.append({chave, valor.left(kTamanhoMaximoValorIni).toString()});
        Secao& secao = ini_.secoes_[atual_];
        ++secao.quantos;
        if (secao.quantos == kChavesSemHash + 1) {
            for (qsizetype i = secao.primeiro; i < secao.primeiro + secao.quantos; ++i) {
                ini_.valoresDeSecoesGrandes_.insert(chaveDoValor(atual_, ini_.valores_[i].chave),
                                                    i);
            }
        } else if (secao.quantos > kChavesSemHash + 1) {
            ini_.valoresDeSecoesGrandes_.insert(chaveDoValor(atual_, chave),
                                                ini_.valores_.size() - 1);
        }
    }

    int indiceDaChave(const QString& nome) {
        const auto it = ini_.chaves_.constFind(nome);
        if (it != ini_.chaves_.constEnd()) {
            return *it;
        }
        return *ini_.chaves_.insert(nome, static_cast<int>(ini_.chaves_.size()));
    }

    ArquivoIni& ini_;
    qsizetype atual_ = -1;  // the section being read; keys before the first header belong to none
};

ArquivoIni ArquivoIni::deBytes(const QByteArray& bytes) {
    if (temMarcaDeCodificacao(bytes)) {
        return deTexto(decodificarTextoMarcado(bytes));  // UTF-8 or UTF-16, read whole
    }
    // Decoded a block of whole lines at a time, so the request is never held
    // twice as text. A line break is one byte in every ANSI code page.
    constexpr qsizetype kBloco = 1 << 20;
    ArquivoIni ini;
    ini.valores_.reserve(bytes.count('='));  // at most one value a "=": no copy while growing
    Leitor leitor(ini);
    qsizetype inicio = 0;
    while (inicio < bytes.size()) {
        qsizetype fim = bytes.indexOf('\n', std::min(bytes.size() - 1, inicio + kBloco));
        fim = fim < 0 ? bytes.size() : fim + 1;
        const QString texto = decodificarAnsi(QByteArrayView(bytes).sliced(inicio, fim - inicio));
        // Each block ends at a line break (or the end): its last piece is empty.
        leitor.lerTexto(fim < bytes.size() ? QStringView(texto).chopped(1) : QStringView(texto));
        inicio = fim;
    }
    return ini;
}

ArquivoIni ArquivoIni::deTexto(QStringView texto) {
    ArquivoIni ini;
    Leitor(ini).lerTexto(texto);
    return ini;
}

// Most sections hold a handful of keys: a scan costs less than a hash each.
const QString* ArquivoIni::procurar(qsizetype indiceSecao, int chave) const {
    const Secao& secao = secoes_[indiceSecao];
    if (secao.quantos > kChavesSemHash) {
        const auto valor = valoresDeSecoesGrandes_.constFind(chaveDoValor(indiceSecao, chave));
        return valor == valoresDeSecoesGrandes_.constEnd() ? nullptr
                                                           : &valores_[valor.value()].valor;
    }
    for (qsizetype i = secao.primeiro; i < secao.primeiro + secao.quantos; ++i) {
        if (valores_[i].chave == chave) {
            return &valores_[i].valor;
        }
    }
    return nullptr;
}

QString ArquivoIni::ler(const QString& secao, const QString& chave, const QString& padrao) const {
    const auto posicao = indice_.constFind(chaveDeBusca(secao));
    if (posicao == indice_.constEnd()) {
        return padrao;
    }
    const auto indice = chaves_.constFind(chaveDeBusca(chave));
    const QString* valor =
        indice == chaves_.constEnd() ? nullptr : procurar(posicao.value(), *indice);
    return valor == nullptr ? padrao : *valor;
}

bool ArquivoIni::secaoExiste(const QString& secao) const {
    const auto posicao = indice_.constFind(chaveDeBusca(secao));
    return posicao != indice_.constEnd() && secoes_[posicao.value()].quantos > 0;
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
