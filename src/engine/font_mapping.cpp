#include "engine/font_mapping.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QHash>

#include "engine/units.h"

namespace engine {

namespace {

// Windows families and the metric-compatible faces that stand in for them
// where they are not installed (fonts-liberation2 on Debian).
struct Substitute {
    const char* family;
    const char* replacement;
};
constexpr Substitute kSubstitutes[] = {
    {"arial", "Liberation Sans"},
    {"helvetica", "Liberation Sans"},
    {"arial narrow", "Liberation Sans Narrow"},
    {"courier new", "Liberation Mono"},
    {"courier", "Liberation Mono"},
    {"times new roman", "Liberation Serif"},
    {"times", "Liberation Serif"},
    {"tahoma", "DejaVu Sans"},
    {"verdana", "DejaVu Sans"},
    {"ms sans serif", "Liberation Sans"},
};

QString lookUp(const QString& family) {
    if (QFontDatabase::hasFamily(family)) {
        return family;
    }
    const QString lower = family.toLower();
    for (const Substitute& substitute : kSubstitutes) {
        if (lower == QLatin1String(substitute.family) &&
            QFontDatabase::hasFamily(QString::fromLatin1(substitute.replacement))) {
            return QString::fromLatin1(substitute.replacement);
        }
    }
    // Let the system's font configuration choose the closest face.
    return QFontInfo(QFont(family)).family();
}

}  // namespace

QString resolvedFamily(const QString& family) {
    static QHash<QString, QString> cache;
    auto it = cache.constFind(family);
    if (it == cache.constEnd()) {
        it = cache.insert(family, lookUp(family));
    }
    return *it;
}

QFont layoutFont(const FontSpec& spec) {
    QFont font(resolvedFamily(spec.family));
    font.setPixelSize(qMax(1, qRound(pointsToDots(spec.size))));
    font.setBold(spec.bold);
    font.setItalic(spec.italic);
    font.setUnderline(spec.underline);
    font.setHintingPreference(QFont::PreferNoHinting);
    // Lines are measured as the sum of the characters' advances (text_layout.h);
    // kerning would draw them narrower through a QPainter than on the PDF.
    font.setKerning(false);
    font.setStyleStrategy(QFont::PreferOutline);
    return font;
}

}  // namespace engine
