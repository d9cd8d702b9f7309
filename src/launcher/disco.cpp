/*
 * Turns the platform's drive type code for argument 2 into a fixed text, writes it as the run's
 * result and then ends the program.
 */
#include "launcher/disco.h"

#include "common/arquivos_retorno.h"
#include "common/encerramento.h"
#include "platform/drive_type.h"

QString tipoDrive(const QString& letra) {
    switch (platform::driveTypeCode(letra)) {
        case platform::kDriveUnknown:
            return QStringLiteral("TIPO INDETERMINADO");
        case platform::kDriveNoRootDir:
            return QStringLiteral("DRIVE NAO EXISTE");
        case platform::kDriveRemovable:
            return QStringLiteral("DISCO REMOVIVEL");
        case platform::kDriveFixed:
            return QStringLiteral("DISCO FIXO");
        case platform::kDriveRemote:
            return QStringLiteral("UNIDADE DE REDE");
        case platform::kDriveCdrom:
            return QStringLiteral("CD-ROM");
        case platform::kDriveRamdisk:
            return QStringLiteral("RAM DISK");
        // A code not listed above still yields a text, so the caller has something to write.
        default:
            return QStringLiteral("ERRO");
    }
}

void gravarTipoDisco(const ContextoJob& contexto) {
    // The result goes out first; if writing it throws, encerrarPrograma is not reached.
    gravarRetorno(tipoDrive(contexto.argumento(2)));
    encerrarPrograma();
}
