/*
 * Checks that passoZoom applies signed steps but keeps the zoom within 10 to 6390, so stepping
 * outwards at either end changes nothing.
 */
#include <gtest/gtest.h>

#include "viewer/zoom_relatorio.h"

TEST(ZoomRelatorioTest, StepsStopShortOfTheLimits) {
    int zoom = kZoomNormal;
    for (int esperado : {70, 40, 10, 10}) {
        zoom = passoZoom(zoom, -kPassoZoomBotao);
        EXPECT_EQ(zoom, esperado);
    }
    EXPECT_EQ(passoZoom(10, -kPassoZoomTeclado), 10);
    EXPECT_EQ(passoZoom(20, -kPassoZoomTeclado), 10);
    EXPECT_EQ(passoZoom(6390, kPassoZoomTeclado), 6390);
    EXPECT_EQ(passoZoom(6380, kPassoZoomTeclado), 6390);
}
