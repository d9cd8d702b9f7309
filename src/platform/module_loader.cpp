#include "platform/module_loader.h"

#include <QDir>
#include <QLibrary>
#include <QStringList>

#include "platform/executable_folder.h"

namespace platform {

namespace {

// Beside the program (a build tree, a Windows installation), then the
// private library folder of a Linux installation (bin/ -> lib/relatorios/).
QStringList moduleFolders() {
    const QString folder = executableFolder();
    return {folder, QDir::cleanPath(folder + QStringLiteral("/../lib/relatorios"))};
}

[[noreturn]] void fail(const QString& name, const QString& reason) {
    throw ErroModulo(QStringLiteral("Não foi possível carregar o módulo %1: %2").arg(name, reason));
}

}  // namespace

QFunctionPointer moduleEntry(const QString& name, const char* entry) {
    QString reason;
    for (const QString& folder : moduleFolders()) {
        // Only a file named by its full path: never one the system's search
        // path would find.
        QLibrary library(folder + QLatin1Char('/') + name);
        if (!library.load()) {
            reason = library.errorString();
            continue;
        }
        if (const QFunctionPointer function = library.resolve(entry)) {
            return function;
        }
        fail(name, QStringLiteral("o ponto de entrada %1 não existe").arg(QLatin1String(entry)));
    }
    fail(name, reason);
}

void checkModuleVersion(const QString& name, const char* moduleVersion,
                        const char* programVersion) {
    if (qstrcmp(moduleVersion, programVersion) != 0) {
        fail(name, QStringLiteral("é da versão %1, o programa é da versão %2")
                       .arg(QLatin1String(moduleVersion), QLatin1String(programVersion)));
    }
}

}  // namespace platform
