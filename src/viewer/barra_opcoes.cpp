/*
 * Builds a tab header above one framed page that holds a row of captioned groups. The constructor
 * leaves the row with just a trailing stretch; adicionarGrupo inserts each group before it and
 * returns the widget that adicionarBotao and adicionarWidget need to place their content. No list
 * of groups is kept: a group's content row is found again through its object name.
 */
#include "viewer/barra_opcoes.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kIconeGrande = 32;

QHBoxLayout* conteudoDoGrupo(QWidget* grupo) {
    // grupo must come from adicionarGrupo, which names this layout; the callers use the result
    // without a null check. The row is nested in the group's column layout, and findChild reaches
    // it because it searches recursively.
    return grupo->findChild<QHBoxLayout*>(QStringLiteral("conteudo"));
}

}  // namespace

BarraOpcoes::BarraOpcoes(const QString& aba, QWidget* parent)
    : QWidget(parent), abas_(new QTabBar(this)) {
    setObjectName(QStringLiteral("Ribbon1"));
    abas_->setObjectName(QStringLiteral("RibbonPage1"));
    abas_->addTab(aba);
    auto* pagina = new QFrame(this);
    pagina->setFrameShape(QFrame::StyledPanel);
    grupos_ = new QHBoxLayout(pagina);
    grupos_->setContentsMargins(2, 2, 2, 2);
    grupos_->setSpacing(2);
    grupos_->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(abas_);
    layout->addWidget(pagina);
}

QWidget* BarraOpcoes::adicionarGrupo(const QString& nome, const QString& legenda) {
    auto* grupo = new QFrame(this);
    grupo->setObjectName(nome);
    grupo->setFrameShape(QFrame::StyledPanel);
    auto* coluna = new QVBoxLayout(grupo);
    coluna->setContentsMargins(4, 2, 4, 2);
    coluna->setSpacing(2);
    auto* conteudo = new QHBoxLayout;
    conteudo->setObjectName(QStringLiteral("conteudo"));
    conteudo->setSpacing(2);
    coluna->addLayout(conteudo, 1);
    auto* titulo = new QLabel(legenda, grupo);
    titulo->setObjectName(nome + QStringLiteral("Legenda"));
    titulo->setAlignment(Qt::AlignCenter);
    coluna->addWidget(titulo);
    // The stretch stays the last item, so groups pack to the left: with two groups count() is 3
    // and the new one goes in at index 2.
    grupos_->insertWidget(grupos_->count() - 1, grupo);
    return grupo;
}

QToolButton* BarraOpcoes::adicionarBotao(QWidget* grupo, const QString& nome,
                                         const QString& legenda, const QIcon& icone,
                                         QAction* acao) {
    auto* botao = new QToolButton(grupo);
    botao->setObjectName(nome);
    botao->setText(legenda);
    botao->setIcon(icone);
    botao->setIconSize(QSize(kIconeGrande, kIconeGrande));
    botao->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    botao->setAutoRaise(true);
    botao->setToolTip(acao->toolTip());
    // enabledChanged reports later changes only, so the current state has to be copied once here.
    // The tooltip is copied once as well and does not follow the action.
    botao->setEnabled(acao->isEnabled());
    connect(botao, &QToolButton::clicked, acao, &QAction::trigger);
    connect(acao, &QAction::enabledChanged, botao, &QToolButton::setEnabled);
    conteudoDoGrupo(grupo)->addWidget(botao);
    return botao;
}

void BarraOpcoes::adicionarWidget(QWidget* grupo, QWidget* widget) {
    widget->setParent(grupo);
    conteudoDoGrupo(grupo)->addWidget(widget, 0, Qt::AlignVCenter);
}
