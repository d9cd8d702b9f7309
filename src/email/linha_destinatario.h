// The "Para: " line of the EMAIL waiting window: the label and the address
// on one line of the given width. An address too long keeps its domain and
// the start and end of its local part, with "…" in the middle. Stateless;
// main thread (font metrics).
#pragma once

#include <QFontMetrics>
#include <QString>

QString linhaDoDestinatario(const QString& endereco, const QFontMetrics& metricas, int largura);
