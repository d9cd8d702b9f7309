// The FTP job's command-line arguments 2 to 6, read once when the job starts
// and kept unchanged, and the check that refuses remote names able to change
// what a remote path or an FTP command does. Value type; main thread.
#pragma once

#include <QString>
#include <optional>

#include "common/contexto_job.h"

struct ArgumentosFtp {
    QString arquivo;  // 2: local file to upload
    QString tipo;     // 3: "FILE" plain upload, else the rotation's temporary name
    QString cnpj;     // 4: names the client folder; used untrimmed
    QString rotulo;   // 5: echoed into the waiting marker
    QString senha;    // 6: password; blank = the configured one; used untrimmed

    // "FILE", compared case-sensitively, selects the plain upload.
    bool envioSimples() const { return tipo == QLatin1String("FILE"); }
    // The password to log in with: argument 6 unless blank.
    QString senhaEfetiva(const QString& senhaConfigurada) const;
};

// Arguments 2 to 6 of the run.
ArgumentosFtp lerArgumentosFtp(const ContextoJob& contexto);

// Why a run is refused before connecting: the result line and the log line.
struct RecusaFtp {
    QString retorno;  // for .\RET.TXT, starts with "ERRO: "
    QString log;      // for .\logFtp.txt
};

// A CR, LF or NUL in the CNPJ, the temporary name, the file's name or the
// password, or a ".." segment in a remote name, would change the commands
// sent or where they act; a remote name past 255 characters cannot be
// stored: such a run is refused, and nothing is sent.
std::optional<RecusaFtp> recusarArgumentosFtp(const ArgumentosFtp& argumentos);
