// Zoom of the viewer in percent: the buttons step by 30, Ctrl with the
// numeric keypad's plus and minus by 10, "Normal" goes back to 100. A step
// that would reach 0 % or less, or 6400 % or more, leaves the zoom where it
// was, so from 100 the lowest zoom is 10 %. Pure functions; any thread.
#pragma once

inline constexpr int kZoomNormal = 100;
inline constexpr int kPassoZoomBotao = 30;
inline constexpr int kPassoZoomTeclado = 10;

// The zoom after adding passo (negative to zoom out) to atual.
int passoZoom(int atual, int passo);
