// In-process fixture for the request readers: runs with a scratch folder as
// the current folder (the readers use relative paths).
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QString>

#include "engine/dataset.h"
#include "reports/logo_empresa.h"
#include "support/pasta_temporaria.h"

class LeituraPedidoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        anterior_ = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(pasta_.caminho()));
        pasta_.criarPasta(QStringLiteral("dados"));
    }
    void TearDown() override { QDir::setCurrent(anterior_); }

    // Text of field campo in record registro.
    static QString valor(const engine::Dataset& dados, int registro, const char* campo) {
        return dados.text(registro, dados.fieldIndex(QString::fromLatin1(campo)));
    }

    PastaTemporaria pasta_;

  private:
    QString anterior_;
};
