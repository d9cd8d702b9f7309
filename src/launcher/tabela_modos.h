// The one table of modes: keyword, the job its waiting window runs (or the
// window the mode opens instead) and a line of help. Adding or finding a
// mode is done here only.
#pragma once

#include <QString>

class QWidget;

struct Modo {
    const char* palavra;        // normalised mode keyword
    void (*job)();              // run by Tfrm_relato::FormShow; nullptr when none
    QWidget* (*criarJanela)();  // window of FTP, SMS, CNPJ and the viewer; nullptr when none
    const char* ajuda;          // one line for --help and README
};

// The entry of the keyword, or nullptr.
const Modo* procurarModo(const QString& palavra);
// Runs the job of the mode; a mode not built yet says so and ends with status 1.
void executarJob(const QString& palavra);
// Creates the window of a window mode; a mode not built yet says so, ends
// with status 1 and returns nullptr.
QWidget* criarJanelaDoModo(const QString& palavra);
// Help text listing every mode.
QString textoAjudaModos();
