// Fixture for in-process tests of code that works in the current folder (the
// result-file writers, the request readers): each test runs with its own
// scratch folder as the current one.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QString>

#include "support/pasta_temporaria.h"

class NaPastaTemporaria : public ::testing::Test {
  protected:
    void SetUp() override {
        anterior_ = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(pasta_.caminho()));
    }
    void TearDown() override { QDir::setCurrent(anterior_); }

    PastaTemporaria pasta_;

  private:
    QString anterior_;
};
