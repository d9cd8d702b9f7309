// The EMAIL job: reads dados\email.ini, marks RET.TXT busy, makes the
// waiting window blink with the recipient, and starts the sender, which
// writes the outcome and closes the waiting window (ending the program).
// Main thread; called by the waiting window's show handler.
#pragma once

#include "common/contexto_job.h"

// contexto.janelaEspera shows the recipient, blinks and owns the sender.
void enviarEmailIni(const ContextoJob& contexto);
