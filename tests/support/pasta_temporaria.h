// A scratch folder for one test, removed at the end; tests that run the
// program use it as the current folder.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include "support/impressao_qt.h"

class PastaTemporaria {
  public:
    PastaTemporaria();
    QString caminho(const QString& relativo = QString()) const;
    // Writes bytes to a file below the folder, creating its folders.
    void gravar(const QString& relativo, const QByteArray& bytes) const;
    // Writes text in the ANSI code page, lines ended with CR LF.
    void gravarAnsi(const QString& relativo, const QString& texto) const;
    QByteArray ler(const QString& relativo) const;
    bool existe(const QString& relativo) const;
    void criarPasta(const QString& relativo) const;

  private:
    QTemporaryDir dir_;
};
