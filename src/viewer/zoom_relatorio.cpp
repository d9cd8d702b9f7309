/*
 * Adds passo to atual, keeping atual when the sum leaves 1 to 6399.
 */
#include "viewer/zoom_relatorio.h"

namespace {

constexpr int kZoomMaximoExcluido = 6400;

}  // namespace

int passoZoom(int atual, int passo) {
    const int novo = atual + passo;
    return novo > 0 && novo < kZoomMaximoExcluido ? novo : atual;
}
