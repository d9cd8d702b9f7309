// Modules: the libraries only one kind of job needs (libcurl and libcrypto
// for the FTP upload, GMime for composing e-mail) are kept out of the
// program, in modules loaded the first time such a job asks for them, so
// that every other mode starts without mapping them. A module sits beside
// the program or, installed on Linux, in ../lib/relatorios; it is built from
// the same sources and must come from the same build. Any thread; a loaded
// module stays loaded until the process ends.
#pragma once

#include <QString>
#include <QtGlobal>

#include "base/erros.h"

namespace platform {

// A module is missing, cannot be loaded, lacks its entry point or comes
// from another version of the program.
class ErroModulo : public Erro {
  public:
    using Erro::Erro;
};

// Loads module `name` (its file name without the platform's prefix and
// suffix) and returns its entry point `entry`. Throws ErroModulo.
QFunctionPointer moduleEntry(const QString& name, const char* entry);

// Throws ErroModulo unless the module's version is the program's.
void checkModuleVersion(const QString& name, const char* moduleVersion, const char* programVersion);

// The table module `name` exports: its entry point `entry` returns a
// const Table*, whose member `versao` is the version the module was built
// with, which must be programVersion. Throws ErroModulo.
template <typename Table>
const Table& moduleTable(const QString& name, const char* entry, const char* programVersion) {
    const auto function = reinterpret_cast<const Table* (*)()>(moduleEntry(name, entry));
    const Table& table = *function();
    checkModuleVersion(name, table.versao, programVersion);
    return table;
}

}  // namespace platform
