// 40 bar-code labels through COD_BARRA, the real executable showing them in
// the preview: the fixture of the preview window's and the printer
// output's tests.
#pragma once

#include <gtest/gtest.h>

#include <QStringList>

#include "reports/documento_teste.h"
#include "support/pasta_temporaria.h"

// 40 bar-code labels: 33 on page 1, 7 on page 2.
class QuarentaEtiquetasTest : public ::testing::Test {
  protected:
    void SetUp() override { instalarModelo(pasta_, {"COD_BARRA", "", "cod_barr.xml", "", ""}); }
    void gravarLista() const {
        QStringList linhas;
        for (int i = 1; i <= 40; ++i) {
            linhas.append(QStringLiteral("%1 PRODUTO %2").arg(i, 15, 10, QChar(u'0')).arg(i));
        }
        pasta_.gravarAnsi(QStringLiteral("dados/etiqueta.txt"), linhas.join(u'\n'));
    }

    PastaTemporaria pasta_;
};
