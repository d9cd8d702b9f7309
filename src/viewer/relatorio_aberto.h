// What the viewer's print, save and e-mail actions need to know of the open
// report. A plain value; any thread.
#pragma once

#include <QSizeF>
#include <QString>

struct RelatorioAberto {
    QString arquivo;     // the report file, as given on the command line
    bool pdf = false;    // the PDF view is active
    bool rico = false;   // the text view holds rich text
    QSizeF papelMm;      // paper of the pages written for a text report
    QString impressora;  // print queue (the PRINTER setting); empty: the default printer
};
