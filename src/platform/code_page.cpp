#include "platform/code_page.h"

namespace platform {

namespace {

constexpr char kSystem[] = "System";

}  // namespace

QString defaultCodePageName() {
#ifdef Q_OS_WIN
    return QString::fromLatin1(kSystem);
#else
    return QStringLiteral("windows-1252");
#endif
}

QStringDecoder codePageDecoder(const QByteArray& name) {
    if (name == kSystem) {
        return QStringDecoder(QStringConverter::System);
    }
    QStringDecoder decoder(name.constData());
    return decoder.isValid() ? std::move(decoder) : QStringDecoder(QStringConverter::Latin1);
}

QStringEncoder codePageEncoder(const QByteArray& name) {
    if (name == kSystem) {
        return QStringEncoder(QStringConverter::System);
    }
    QStringEncoder encoder(name.constData());
    return encoder.isValid() ? std::move(encoder) : QStringEncoder(QStringConverter::Latin1);
}

}  // namespace platform
