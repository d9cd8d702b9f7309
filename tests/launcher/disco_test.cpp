/*
 * Checks that a missing path and an empty one give the no-drive text.
 */
#include "launcher/disco.h"

#include <gtest/gtest.h>

TEST(TipoDriveTest, MissingPathHasNoDrive) {
    EXPECT_EQ(tipoDrive(QStringLiteral("/caminho/que/nao/existe")),
              QStringLiteral("DRIVE NAO EXISTE"));
    EXPECT_EQ(tipoDrive(QString()), QStringLiteral("DRIVE NAO EXISTE"));
}
