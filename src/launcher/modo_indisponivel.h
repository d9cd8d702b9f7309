// What a mode that this build does not have yet does: it says so plainly in
// a message box and ends the program with status 1. Main thread.
#pragma once

#include "common/contexto_job.h"

class QWidget;

// The job of such a mode, run by the waiting window.
void modoIndisponivel(const ContextoJob& contexto);
// The window of such a mode: says so and returns nullptr (no window).
QWidget* janelaIndisponivel(const ContextoJob& contexto);
