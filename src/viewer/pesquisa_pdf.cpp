#include "viewer/pesquisa_pdf.h"

#include <QPdfDocument>
#include <QPdfLink>
#include <QPdfSearchModel>
#include <QPdfSelection>
#include <QPolygonF>
#include <QTimerEvent>

namespace {

constexpr int kMilissegundosPorPasso = 15;
constexpr qsizetype kCaracteresDeContexto = 30;
const QString kReticencias = QStringLiteral("…");

bool fimDeLinha(QChar c) {
    return c == u'\n' || c == u'\r';
}

// Runs of blanks as one blank (report columns are padded with many).
QString compactar(const QString& texto) {
    QString compacto;
    compacto.reserve(texto.size());
    bool emBranco = false;
    for (const QChar c : texto) {
        if (c.isSpace()) {
            if (!emBranco) {
                compacto += u' ';
            }
            emBranco = true;
        } else {
            compacto += c;
            emBranco = false;
        }
    }
    return compacto;
}

// The last characters of antes, from the start of a word.
QString finalDoTexto(const QString& antes) {
    QString texto = compactar(antes);
    while (texto.startsWith(u' ')) {
        texto.remove(0, 1);
    }
    if (texto.size() <= kCaracteresDeContexto) {
        return texto;
    }
    const qsizetype corte = texto.size() - kCaracteresDeContexto;
    const bool cortaPalavra = !texto.at(corte - 1).isSpace();
    texto = texto.mid(corte);
    const qsizetype branco = texto.indexOf(u' ');
    if (cortaPalavra && branco >= 0) {
        texto = texto.mid(branco + 1);
    }
    return kReticencias + texto;
}

// The first characters of depois, up to the end of a word.
QString inicioDoTexto(const QString& depois) {
    QString texto = compactar(depois);
    while (texto.endsWith(u' ')) {
        texto.chop(1);
    }
    if (texto.size() <= kCaracteresDeContexto) {
        return texto;
    }
    const bool cortaPalavra = !texto.at(kCaracteresDeContexto).isSpace();
    texto.truncate(kCaracteresDeContexto);
    const qsizetype branco = texto.lastIndexOf(u' ');
    if (cortaPalavra && branco > 0) {
        texto.truncate(branco);
    }
    return texto + kReticencias;
}

// PDFium counts characters; a character outside the BMP takes two UTF-16
// units in the page's text.
int indiceDeCaractere(const QString& texto, qsizetype posicao) {
    qsizetype segundas = 0;
    for (qsizetype i = 0; i < posicao && i < texto.size(); ++i) {
        segundas += texto.at(i).isLowSurrogate() ? 1 : 0;
    }
    return static_cast<int>(posicao - segundas);
}

// Qt's search model, asked page by page: its own timer, which would search
// every page in the background as well, is stopped at its first tick.
class ModeloPorPagina : public QPdfSearchModel {
  public:
    using QPdfSearchModel::QPdfSearchModel;

  protected:
    void timerEvent(QTimerEvent* event) override { killTimer(event->timerId()); }
};

// Qt 6.4's search model warns on standard error for every hit whose
// 64-character context it places on another line ("search string ... not
// found in context ..."); the context is not used here, so those lines are
// left out while it searches a page. Everything else goes on as before.
QtMessageHandler tratadorAnterior = nullptr;

void semAvisoDeContexto(QtMsgType tipo, const QMessageLogContext& contexto,
                        const QString& mensagem) {
    if (tipo == QtWarningMsg && mensagem.startsWith(QLatin1String("search string ")) &&
        mensagem.contains(QLatin1String(" not found in context "))) {
        return;
    }
    if (tratadorAnterior != nullptr) {
        tratadorAnterior(tipo, contexto, mensagem);
    }
}

QList<QPdfLink> resultadosNaPagina(const QPdfSearchModel& modelo, int pagina) {
    tratadorAnterior = qInstallMessageHandler(semAvisoDeContexto);
    QList<QPdfLink> resultados = modelo.resultsOnPage(pagina);
    qInstallMessageHandler(tratadorAnterior);
    return resultados;
}

}  // namespace

QList<qsizetype> posicoesNoTexto(const QString& texto, const QString& valor) {
    QList<qsizetype> posicoes;
    if (valor.isEmpty()) {
        return posicoes;
    }
    for (qsizetype i = texto.indexOf(valor, 0, Qt::CaseInsensitive); i >= 0;
         i = texto.indexOf(valor, i + valor.size(), Qt::CaseInsensitive)) {
        posicoes.append(i);
    }
    return posicoes;
}

ContextoAchado contextoDoAchado(const QString& textoPagina, qsizetype inicio, qsizetype tamanho) {
    qsizetype comecoLinha = inicio;
    while (comecoLinha > 0 && !fimDeLinha(textoPagina.at(comecoLinha - 1))) {
        --comecoLinha;
    }
    const qsizetype fim = qMin(inicio + tamanho, textoPagina.size());
    qsizetype fimLinha = fim;
    while (fimLinha < textoPagina.size() && !fimDeLinha(textoPagina.at(fimLinha))) {
        ++fimLinha;
    }
    return {finalDoTexto(textoPagina.mid(comecoLinha, inicio - comecoLinha)),
            textoPagina.mid(inicio, fim - inicio),
            inicioDoTexto(textoPagina.mid(fim, fimLinha - fim))};
}

PesquisaPdf::PesquisaPdf(QObject* parent)
    : QObject(parent), modelo_(std::make_unique<ModeloPorPagina>()) {
    timer_.setInterval(0);
    connect(&timer_, &QTimer::timeout, this, [this] { passo(); });
}

PesquisaPdf::~PesquisaPdf() = default;

void PesquisaPdf::iniciar(QPdfDocument* documento, const QString& valor) {
    cancelar();
    documento_ = documento;
    valor_ = valor;
    if (documento_ == nullptr || valor_.isEmpty()) {
        Q_EMIT concluida(0);
        return;
    }
    modelo_->setDocument(documento_);
    modelo_->setSearchString(valor_);
    timer_.start();
}

void PesquisaPdf::cancelar() {
    timer_.stop();
    pagina_ = 0;
    paginaCarregada_ = false;
    textoPagina_.clear();
    posicoes_.clear();
    retangulos_.clear();
    proxima_ = 0;
    total_ = 0;
}

// One slice: pages are read and hits measured until the slice's time is up.
void PesquisaPdf::passo() {
    QElapsedTimer relogio;
    relogio.start();
    QList<AchadoPdf> achados;
    while (relogio.elapsed() < kMilissegundosPorPasso) {
        if (!paginaCarregada_ && !carregarPagina()) {
            break;
        }
        if (proxima_ < posicoes_.size()) {
            achados.append(achadoNaPagina(proxima_++));
            continue;
        }
        paginaCarregada_ = false;
        ++pagina_;
    }
    total_ += static_cast<int>(achados.size());
    if (!achados.isEmpty()) {
        Q_EMIT encontrados(achados);
    }
    if (documento_ == nullptr || pagina_ >= documento_->pageCount()) {
        timer_.stop();
        Q_EMIT concluida(total_);
    }
}

bool PesquisaPdf::carregarPagina() {
    if (documento_ == nullptr || pagina_ >= documento_->pageCount()) {
        return false;
    }
    textoPagina_ = documento_->getAllText(pagina_).text();
    posicoes_ = posicoesNoTexto(textoPagina_, valor_);
    retangulos_.clear();
    if (!posicoes_.isEmpty()) {
        const QList<QPdfLink> resultados = resultadosNaPagina(*modelo_, pagina_);
        if (resultados.size() == posicoes_.size()) {
            for (const QPdfLink& resultado : resultados) {
                retangulos_.append(resultado.rectangles());
            }
        }
    }
    proxima_ = 0;
    paginaCarregada_ = true;
    return true;
}

AchadoPdf PesquisaPdf::achadoNaPagina(qsizetype indice) const {
    const qsizetype posicao = posicoes_[indice];
    const ContextoAchado contexto = contextoDoAchado(textoPagina_, posicao, valor_.size());
    AchadoPdf achado{pagina_, {}, contexto.antes, contexto.texto, contexto.depois};
    if (indice < retangulos_.size()) {
        achado.retangulos = retangulos_[indice];
        return achado;
    }
    const int inicio = indiceDeCaractere(textoPagina_, posicao);
    const int tamanho = indiceDeCaractere(textoPagina_, posicao + valor_.size()) - inicio;
    const QPdfSelection selecao = documento_->getSelectionAtIndex(pagina_, inicio, tamanho);
    for (const QPolygonF& contorno : selecao.bounds()) {
        achado.retangulos.append(contorno.boundingRect());
    }
    return achado;
}
