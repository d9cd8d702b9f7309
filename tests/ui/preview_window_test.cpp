// The preview window, driven through the real executable (COD_BARRA) by
// unattended commands: paging, zoom, and the page number and zoom boxes.
#include <gtest/gtest.h>

#include "support/programa.h"
#include "ui/quarenta_etiquetas.h"

namespace {

// Paging and zoom of the preview, by actions and keys, read back with state.
TEST_F(QuarentaEtiquetasTest, PreviewPagesAndZoomsByActionsAndKeys) {
    gravarLista();
    OpcoesPrograma o;
    o.pasta = pasta_.caminho();
    o.argumentos = {QStringLiteral("COD_BARRA")};
    const QStringList comandos = {"click actUltima",    "click actAnterior", "click actProxima",
                                  "click actPrimeira",  "click actZoomMais", "key Ctrl+Num++",
                                  "click actZoomMenos", "key Ctrl+Num+-",    "key End"};
    // Waiting for the window line keeps commands from arriving before the preview exists. This
    // first state records the starting point, page 1 at 100.
    o.roteiro.append({QStringLiteral("WINDOW: preview"), QStringLiteral("state preview")});
    for (const QString& comando : comandos) {
        o.roteiro.append({QString(), comando});
        // A state after each of the nine commands, plus the first one, gives the ten entries
        // compared below.
        o.roteiro.append({QString(), QStringLiteral("state preview")});
    }
    // Without this the window would stay open until the deadline and terminou would be false.
    o.roteiro.append({QString(), QStringLiteral("close")});
    const ResultadoPrograma r = executarPrograma(o);
    ASSERT_TRUE(r.terminou) << qPrintable(r.saidaErro);
    EXPECT_TRUE(r.linhas(QStringLiteral("ERR: ")).isEmpty()) << qPrintable(r.saidaErro);
    QStringList paginaEZoom;
    for (const QString& linha : r.linhas(QStringLiteral("STATE: preview\t"))) {
        // Index -2 takes the last two tab-separated fields, so other fields before them do not
        // matter.
        paginaEZoom.append(linha.section(u'\t', -2));
    }
    // The two pages go 2, 1, 2, 1 through the four paging actions; zoom then climbs by 25 to 150
    // and returns to 100, alternating action and key, and End shows page 2 again.
    EXPECT_EQ(paginaEZoom, (QStringList{"page=1\tzoom=100", "page=2\tzoom=100", "page=1\tzoom=100",
                                        "page=2\tzoom=100", "page=1\tzoom=100", "page=1\tzoom=125",
                                        "page=1\tzoom=150", "page=1\tzoom=125", "page=1\tzoom=100",
                                        "page=2\tzoom=100"}));
}

// The page number and the zoom in per cent are shown, and both can be
// typed: Enter goes to that page (the nearest one past the end) or zoom.
TEST_F(QuarentaEtiquetasTest, PageNumberAndZoomAreShownAndCanBeTyped) {
    gravarLista();
    OpcoesPrograma o;
    o.pasta = pasta_.caminho();
    o.argumentos = {QStringLiteral("COD_BARRA")};
    const QStringList comandos = {
        "state edtPagina", "state cbZoom",     "type edtPagina 2", "key Return",
        "state preview",   "state edtPagina",  "state lblPagina",  "type edtZoom 150",
        "key Return",      "state preview",    "state cbZoom",     "type edtZoom 87,5 %",
        "key Return",      "state preview",    "type edtPagina 1", "key Return",
        "state preview",   "type edtZoom 900", "key Return",       "state preview"};
    // Only the first command waits for the window; the rest have an empty aguardar and follow at
    // once, in list order.
    o.roteiro.append({QStringLiteral("WINDOW: preview"), comandos.first()});
    for (const QString& comando : comandos.mid(1)) {
        o.roteiro.append({QString(), comando});
    }
    o.roteiro.append({QString(), QStringLiteral("close")});
    const ResultadoPrograma r = executarPrograma(o);
    ASSERT_TRUE(r.terminou) << qPrintable(r.saidaErro);
    EXPECT_TRUE(r.linhas(QStringLiteral("ERR: ")).isEmpty()) << qPrintable(r.saidaErro);
    // Finds one key=value field in a tab-separated STATE line. The equals sign is part of the
    // match, so a key that merely begins another key does not match; an absent key gives an empty
    // string.
    const auto campo = [](const QString& linha, const QString& chave) {
        for (const QString& par : linha.split(u'\t')) {
            if (par.startsWith(chave + u'=')) {
                return par.mid(chave.size() + 1);
            }
        }
        return QString();
    };
    const QStringList pagina = r.linhas(QStringLiteral("STATE: edtPagina\t"));
    // The size is asserted because the indexes below would otherwise run past the list. The box is
    // read once before typing 2 and once after.
    ASSERT_EQ(pagina.size(), 2);
    EXPECT_EQ(campo(pagina[0], QStringLiteral("text")), QStringLiteral("1"));
    EXPECT_EQ(campo(pagina[1], QStringLiteral("text")), QStringLiteral("2"));
    const QStringList zoom = r.linhas(QStringLiteral("STATE: cbZoom\t"));
    ASSERT_EQ(zoom.size(), 2);
    EXPECT_EQ(campo(zoom[0], QStringLiteral("text")), QStringLiteral("100 %"));
    EXPECT_EQ(campo(zoom[1], QStringLiteral("text")), QStringLiteral("150 %"));
    // value(0) yields an empty string when no line came, so the comparison fails instead of
    // crashing.
    EXPECT_EQ(
        campo(r.linhas(QStringLiteral("STATE: lblPagina\t")).value(0), QStringLiteral("text")),
        QString::fromUtf8("Página 2 de 2"));
    QStringList paginaEZoom;
    for (const QString& linha : r.linhas(QStringLiteral("STATE: preview\t"))) {
        paginaEZoom.append(linha.section(u'\t', -2));
    }
    // The five entries follow the five preview states: page 2 typed, zoom 150, 87,5 % rounded to
    // 88, page 1 with the zoom kept, and 900 held to 400.
    EXPECT_EQ(paginaEZoom, (QStringList{"page=2\tzoom=100", "page=2\tzoom=150", "page=2\tzoom=88",
                                        "page=1\tzoom=88", "page=1\tzoom=400"}));
}

}  // namespace
