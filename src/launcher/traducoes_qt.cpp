/*
 * Finds Qt's Brazilian Portuguese catalogue and installs the first one that loads, trying both
 * catalogue names in one folder before going on to the next.
 */
#include "launcher/traducoes_qt.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>

#include "platform/executable_folder.h"

namespace {

const QLocale kPortuguesBrasil(QLocale::Portuguese, QLocale::Brazil);

}  // namespace

QStringList pastasTraducoesQt() {
    const QString programa = platform::executableFolder();
    QStringList pastas{QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                       QDir(programa).filePath(QStringLiteral("translations")), programa};
    // The first occurrence stays, so the search order holds when Qt's folder and one beside the
    // program are the same.
    pastas.removeDuplicates();
    return pastas;
}

bool carregarTraducoesQt(QCoreApplication& aplicacao) {
    for (const QString& pasta : pastasTraducoesQt()) {
        for (const char* catalogo : {"qt", "qtbase"}) {
            // installTranslator does not take ownership, so the application, as parent, keeps the
            // installed translator alive; one that fails is deleted below.
            auto* tradutor = new QTranslator(&aplicacao);
            if (tradutor->load(kPortuguesBrasil, QLatin1String(catalogo), QStringLiteral("_"),
                               pasta) &&
                QCoreApplication::installTranslator(tradutor)) {
                return true;
            }
            delete tradutor;
        }
    }
    std::fprintf(stderr,
                 "relatorios: Qt's pt_BR translations (qt_pt_BR.qm) were not found in %s; Qt's "
                 "own texts stay in English\n",
                 qPrintable(pastasTraducoesQt().join(QStringLiteral(", "))));
    return false;
}
