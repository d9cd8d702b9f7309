// What a window that owns a send learns about its outcome besides being
// closed: the compose dialog implements this (vfEmailOk, vfErroEmail); a
// plain window (the waiting window) is only closed. Called by TEmail on the
// main thread, just before it closes the window.
#pragma once

#include <QString>

class DonoEmail {
  public:
    virtual ~DonoEmail() = default;
    // vfErroEmail: "ERRO: " and the reason of a failed login, sender,
    // recipient or blind copy; called only for those failures.
    virtual void definirErroEmail(const QString& texto) = 0;
    // vfEmailOk: the send succeeded.
    virtual void definirEmailOk(bool ok) = 0;
};
