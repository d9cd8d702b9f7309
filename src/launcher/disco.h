// Mode DISCO: the type of the drive named by argument 2, written to .\RET.TXT.
// On Windows argument 2 is a drive letter; elsewhere a path on a mounted
// file system. Main thread.
#pragma once

#include <QString>

#include "common/contexto_job.h"

// Drive-type text of letra + ":\" ("DISCO FIXO", "DRIVE NAO EXISTE", ...).
QString tipoDrive(const QString& letra);
// The job: tipoDrive of argument 2 into .\RET.TXT, then the program ends.
// An error writing the file escapes to the dispatcher.
void gravarTipoDisco(const ContextoJob& contexto);
