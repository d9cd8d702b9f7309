// What a window that owns a send learns about its outcome: the compose
// dialog implements this and decides itself whether to close (it stays open
// on a failure, with the reason, so the user can correct and send again); a
// plain window (the waiting window) is simply closed by the sender. Called
// by TEmail on the main thread once the send has ended.
#pragma once

#include <QString>

class DonoEmail {
  public:
    virtual ~DonoEmail() = default;
    // ok: the message was handed over (vfEmailOk). erro: on a failure, the
    // text the sender stored ("ERRO: " and the reason, the same text the
    // result file or the failure route got); "" on success.
    virtual void envioTerminado(bool ok, const QString& erro) = 0;
};
