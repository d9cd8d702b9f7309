#include "viewer/core/paginas_texto.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <array>
#include <functional>
#include <memory>

#include "engine/pdf_page_writer.h"
#include "engine/text_layout.h"
#include "engine/units.h"
#include "platform/output_file.h"

namespace {

constexpr int kColunasTab = 8;

// Tabs become blanks up to the next multiple of eight columns.
QString expandirTabs(QStringView linha) {
    if (!linha.contains(u'\t')) {
        return linha.toString();
    }
    QString expandida;
    expandida.reserve(linha.size() + kColunasTab);
    for (const QChar c : linha) {
        if (c == u'\t') {
            expandida += QString(kColunasTab - expandida.size() % kColunasTab, u' ');
        } else {
            expandida += c;
        }
    }
    return expandida;
}

// Lays the text out line by line and hands every finished page over.
class Paginador {
  public:
    Paginador(const OpcoesPaginasTexto& opcoes, const EntregaPaginaTexto& entrega)
        : layout_(documento_.textStyles), entrega_(entrega) {
        documento_.title = opcoes.titulo;
        documento_.pageSize = QSizeF(engine::mmToDots(opcoes.papelMm.width()),
                                     engine::mmToDots(opcoes.papelMm.height()));
        engine::FontSpec fonte;
        fonte.family = opcoes.fonte;
        fonte.size = opcoes.tamanhoPontos;
        estilo_ = layout_.styleFor(fonte);
        altura_ = layout_.lineHeight(estilo_);
        esquerda_ = engine::mmToDots(opcoes.margensMm.left());
        topo_ = engine::mmToDots(opcoes.margensMm.top());
        largura_ =
            documento_.pageSize.width() - esquerda_ - engine::mmToDots(opcoes.margensMm.right());
        fundo_ = documento_.pageSize.height() - engine::mmToDots(opcoes.margensMm.bottom());
        y_ = topo_;
        larguraLatin1_.fill(-1.0);
    }

    int paginas() const { return paginas_; }

    void paginar(const QString& texto) {
        consumir(texto, true);
        concluir();
    }

    // A part of a text read in parts: its complete lines are laid out, the
    // last one waits for the next part.
    void continuar(const QString& parte) {
        resto_ += parte;
        resto_.remove(0, consumir(resto_, false));
    }

    // The end of a text read in parts.
    void terminar() {
        consumir(resto_, true);
        resto_.clear();
        concluir();
    }

  private:
    // Lays out the lines of texto; when it is not the end of the text, the
    // line after the last line end is left for later (as is a "\r" at the
    // end, which may be the start of a "\r\n"). Returns what was used.
    qsizetype consumir(QStringView texto, bool fim) {
        const qsizetype n = texto.size();
        qsizetype inicio = 0;
        for (qsizetype i = 0; i < n || (fim && i == n); ++i) {
            const QChar c = i < n ? texto[i] : QChar(u'\n');
            if (c != u'\r' && c != u'\n' && c != u'\f') {
                continue;
            }
            if (!fim && c == u'\r' && i + 1 == n) {
                break;
            }
            if (i < n || i > inicio) {
                linha(texto.sliced(inicio, i - inicio));
            }
            if (c == u'\r' && i + 1 < n && texto[i + 1] == u'\n') {
                ++i;
            }
            if (c == u'\f') {
                novaPagina();
            }
            inicio = i + 1;
        }
        return std::min(inicio, n);
    }

    void concluir() {
        if (!pagina_.items.empty() || paginas_ == 0) {
            entregar();
        }
    }

  private:
    // One line of the report: blanks kept as written (columns stay aligned),
    // wrapped at the last blank that fits, or inside a word longer than a line.
    void linha(QStringView original) {
        const QString expandida = expandirTabs(original);
        QStringView resto(expandida);
        do {
            qsizetype cabe = 0;
            double largura = 0.0;
            while (cabe < resto.size()) {
                const double avanco = larguraDe(resto[cabe]);
                if (largura + avanco > largura_ && cabe > 0) {
                    break;
                }
                largura += avanco;
                ++cabe;
            }
            qsizetype corte = cabe;
            qsizetype proximo = cabe;
            if (cabe < resto.size()) {
                const qsizetype branco = resto.left(cabe + 1).lastIndexOf(u' ');
                if (branco > 0) {
                    corte = branco;
                    proximo = branco;
                }
                while (proximo < resto.size() && resto[proximo] == u' ') {
                    ++proximo;  // blanks at a wrap hang past the edge
                }
            }
            escreverLinha(resto.left(corte));
            resto = resto.sliced(proximo);
        } while (!resto.isEmpty());
    }

    void escreverLinha(QStringView texto) {
        if (y_ + altura_ > fundo_ && y_ > topo_) {
            novaPagina();
        }
        if (!texto.trimmed().isEmpty()) {
            pagina_.items.push_back({engine::ItemKind::Text, estilo_,
                                     QRectF(esquerda_, y_, layout_.width(estilo_, texto), altura_),
                                     texto.toString()});
        }
        y_ += altura_;
    }

    double larguraDe(QChar c) {
        if (c.unicode() < larguraLatin1_.size()) {  // most of a report: no hash lookup
            double& largura = larguraLatin1_[c.unicode()];
            if (largura < 0.0) {
                largura = layout_.width(estilo_, QStringView(&c, 1));
            }
            return largura;
        }
        auto it = larguras_.constFind(c.unicode());
        if (it == larguras_.constEnd()) {
            it = larguras_.insert(c.unicode(), layout_.width(estilo_, QStringView(&c, 1)));
        }
        return *it;
    }

    void novaPagina() {
        entregar();
        y_ = topo_;
    }

    void entregar() {
        ++paginas_;
        entrega_(documento_, pagina_, paginas_);
        pagina_.items.clear();
    }

    engine::Document documento_;
    engine::TextLayout layout_;
    const EntregaPaginaTexto& entrega_;
    engine::Page pagina_;
    int estilo_ = 0;
    double altura_ = 0.0;
    double esquerda_ = 0.0;
    double topo_ = 0.0;
    double largura_ = 0.0;
    double fundo_ = 0.0;
    double y_ = 0.0;
    int paginas_ = 0;
    std::array<double, 256> larguraLatin1_{};  // -1: not measured yet
    QHash<char16_t, double> larguras_;         // advance of each other character met
    QString resto_;                            // a line begun in a part, waiting for the next
};

}  // namespace

int exportarTextoPdf(const QString& texto, const QString& caminho, const OpcoesPaginasTexto& opcoes,
                     QString* erro) {
    bool dada = false;
    return exportarTextoPdf(
        [&](QString* parte) {
            if (dada) {
                return false;
            }
            *parte = texto;
            dada = true;
            return true;
        },
        caminho, opcoes, erro);
}

int exportarTextoPdf(const ParteTexto& proximaParte, const QString& caminho,
                     const OpcoesPaginasTexto& opcoes, QString* erro) {
    const QFileInfo info(caminho);
    if (info.isDir()) {
        *erro =
            QStringLiteral("existe uma pasta com o nome %1").arg(QDir::toNativeSeparators(caminho));
        return -1;
    }
    platform::OutputFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly)) {
        *erro = arquivo.errorString();
        return -1;
    }
    // The writer refers to the paginator's document until it is finished.
    std::unique_ptr<engine::PdfPageWriter> escritor;
    const EntregaPaginaTexto escrever = [&](const engine::Document& documento,
                                            const engine::Page& pagina, int numero) {
        if (!escritor) {
            escritor = std::make_unique<engine::PdfPageWriter>(arquivo, documento,
                                                               QStringLiteral("relatorios"));
        }
        escritor->writePage(pagina, numero, 0);
    };
    Paginador paginador(opcoes, escrever);
    QString parte;
    while (proximaParte(&parte)) {
        paginador.continuar(parte);
    }
    parte.clear();
    paginador.terminar();
    const int paginas = paginador.paginas();
    if (!escritor->finish(paginas)) {
        *erro = escritor->errorString();
        arquivo.cancelWriting();
        return -1;
    }
    if (!arquivo.commit()) {
        *erro = arquivo.errorString();
        return -1;
    }
    return paginas;
}

int contarPaginasTexto(const QString& texto, const OpcoesPaginasTexto& opcoes) {
    return paginarTexto(texto, opcoes, [](const engine::Document&, const engine::Page&, int) {});
}

int paginarTexto(const QString& texto, const OpcoesPaginasTexto& opcoes,
                 const EntregaPaginaTexto& entrega) {
    Paginador paginador(opcoes, entrega);
    paginador.paginar(texto);
    return paginador.paginas();
}
