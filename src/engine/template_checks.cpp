/*
 * Checks that a template's bands and elements fit the page, in millimetres, and reports each
 * problem through a callback. Page-wide measures come first, then each band with its elements, and
 * last the bands that must share a page.
 */
#include "engine/template_checks.h"

namespace engine {

namespace {

// Absorbs rounding in sums of doubles, so that bands filling the area exactly are accepted.
constexpr double kTolerance = 0.01;  // mm

// Indexed by band kind, so the order must follow BandKind.
const char* const kBandTags[kBandKinds] = {"title",  "pageHeader", "columnHeader",
                                           "detail", "summary",    "pageFooter"};

QString mm(double value) {
    return QString::number(value, 'f', 2);
}

// An absent band takes no height, which lets the sums below include optional bands.
double bandHeight(const Template& report, BandKind kind) {
    const auto& band = report.band(kind);
    return band ? band->height : 0.0;
}

}  // namespace

// Gaps lie only between columns: a 210 mm page with margins of 10, three columns and a gap of 5
// gives (190 - 10) / 3 = 60 mm. The column count is a divisor and must be at least 1.
double columnWidth(const PageSetup& page) {
    const double area = page.size.width() - page.marginLeft - page.marginRight;
    return (area - (page.columns - 1) * page.columnGap) / page.columns;
}

void checkTemplate(const Template& report,
                   const std::function<void(qint64 line, const QString& problem)>& fail) {
    const PageSetup& page = report.page;
    const double areaWidth = page.size.width() - page.marginLeft - page.marginRight;
    const double areaHeight = page.size.height() - page.marginTop - page.marginBottom;
    if (areaWidth <= 0.0 || areaHeight <= 0.0) {
        fail(0, QStringLiteral("as margens não deixam área para imprimir"));
    }
    if (columnWidth(page) <= 0.0) {
        fail(0, QStringLiteral("as %1 colunas não cabem na largura da página").arg(page.columns));
    }
    for (int kind = 0; kind < kBandKinds; ++kind) {
        const auto& band = report.bands[kind];
        if (!band) {
            continue;
        }
        // These bands are measured against one column, the others against the whole width between
        // the margins.
        const bool columnBand = kind == static_cast<int>(BandKind::Detail) ||
                                kind == static_cast<int>(BandKind::ColumnHeader);
        const double width = columnBand ? columnWidth(page) : areaWidth;
        if (band->height > areaHeight + kTolerance) {
            fail(band->line,
                 QStringLiteral("a banda <%1> (%2 mm) é mais alta que a área da "
                                "página (%3 mm)")
                     .arg(QLatin1String(kBandTags[kind]), mm(band->height), mm(areaHeight)));
        }
        for (const Element& element : band->elements) {
            if (element.box.right() > width + kTolerance) {
                fail(element.line, QStringLiteral("o elemento passa da largura da banda <%1> "
                                                  "(%2 mm)")
                                       .arg(QLatin1String(kBandTags[kind]), mm(width)));
            }
            if (element.box.bottom() > band->height + kTolerance) {
                fail(element.line, QStringLiteral("o elemento passa da altura da banda <%1> "
                                                  "(%2 mm)")
                                       .arg(QLatin1String(kBandTags[kind]), mm(band->height)));
            }
        }
    }
    // Height taken by the headers and footer together. With 277 mm of area and 38 mm fixed, 239 mm
    // stay free, so a detail band of 240 mm is refused.
    const double fixed = bandHeight(report, BandKind::PageHeader) +
                         bandHeight(report, BandKind::ColumnHeader) +
                         bandHeight(report, BandKind::PageFooter);
    const auto& detail = report.band(BandKind::Detail);
    if (detail && fixed + detail->height > areaHeight + kTolerance) {
        fail(detail->line, QStringLiteral("a banda <detail> (%1 mm) não cabe entre o cabeçalho "
                                          "e o rodapé da página (%2 mm livres)")
                               .arg(mm(detail->height), mm(areaHeight - fixed)));
    }
    if (bandHeight(report, BandKind::Title) + fixed > areaHeight + kTolerance) {
        const auto& title = report.band(BandKind::Title);
        // The title may be absent here, when the fixed bands alone are too high.
        fail(title ? title->line : 0,
             QStringLiteral("as bandas <title>, <pageHeader>, <columnHeader> e <pageFooter> "
                            "não cabem juntas na página"));
    }
}

}  // namespace engine
