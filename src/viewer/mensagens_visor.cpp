/*
 * Shows the viewer's error box for a missing report, path included.
 */
#include "viewer/mensagens_visor.h"

#include "platform/message_box.h"

void avisarArquivoNaoEncontrado(const QString& arquivo) {
    platform::showMessage(QStringLiteral("Arquivo não encontrado.\n\r") + arquivo,
                          platform::MessageIcon::Error);
}
