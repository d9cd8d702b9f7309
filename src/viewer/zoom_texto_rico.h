// Zoom of a rich-text report: every explicit font size of the document is
// set to its size as read times the zoom, so headings and small print grow
// together with the default font (which the viewer sets itself). The size as
// read is kept in each format, so steps never accumulate rounding. Main
// thread (the document's).
#pragma once

class QTextDocument;

// zoomPercentual: 100 shows the sizes as read.
void aplicarZoomTextoRico(QTextDocument& documento, int zoomPercentual);
