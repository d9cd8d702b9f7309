// The one table of modes. A row holds everything about a mode: its keyword,
// the text the waiting window shows while the job runs, which window the
// mode opens, the job the waiting window runs, the mode's own window, a line
// of help, and the preparation that reads the request ahead. The window choice at start, the
// dispatcher, the known-mode test and --help all read this table; nothing else lists modes.
#pragma once

#include <QString>
#include <memory>

#include "common/contexto_job.h"

class QWidget;

// Which window a mode opens at start.
enum class JanelaModo {
    Espera,             // the waiting window, whose show handler runs the job
    Propria,            // the mode's own window instead (FTP, SMS)
    PropriaOuEspera,    // own window, or the waiting window when argument 3 is "P"
    PropriaMaisEspera,  // own window, then a hidden waiting window that runs nothing
};

using Job = void (*)(const ContextoJob& contexto);
using CriarJanela = QWidget* (*)(const ContextoJob& contexto);
// Reads the request into the job's data; runs on a thread of its own from
// the program's start, while the windows come up (ContextoJob::preparado).
// Touches no window, font or other state of the main thread.
using Preparo = std::shared_ptr<void> (*)();

struct Modo {
    const char* palavra;        // normalised keyword
    const char* aguarde;        // lbl_aguarde while the job runs; nullptr keeps the text
    JanelaModo janela;          // window opened at start
    Job job;                    // run by the waiting window; nullptr: none (the window stays)
    CriarJanela criarJanela;    // the mode's own window; nullptr when it has none
    const char* ajuda;          // one line for --help
    bool mensagemAlta = false;  // the waiting window shrinks to a taller message panel
    const char* separadorNaLista = ",";  // before the keyword in the caller's list of modes
    Preparo preparar = nullptr;          // reads the request ahead; nullptr: the job reads it
};

// The row of the keyword, or nullptr.
const Modo* procurarModo(const QString& palavra);
// The mode keyword as every comparison sees it: trimmed and upper-cased.
QString normalizarModo(const QString& texto);
// True when palavra is a piece of the caller's list of every keyword
// ("COD_BARRA,COD_RED,...,SMS, CNPJ"); the empty text is no piece.
bool modoConhecido(const QString& palavra);
// True when palavra is a piece of the list of the keywords whose own window
// replaces the waiting window ("RELATORIO,FTP,SMS"); the empty text is no piece.
bool pedacoDeModoComJanela(const QString& palavra);
// Help text listing every mode.
QString textoAjudaModos();
