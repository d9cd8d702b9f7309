/*
 * Splits a template text in one pass from left to right. Plain characters gather in a buffer,
 * which becomes a literal segment before each reference and at the end; reference() turns the
 * letter and the name between the braces into a segment or throws. Names are checked for form
 * only, and no value is looked up here.
 */
#include "engine/expression.h"

#include "engine/erro_relatorio.h"

namespace engine {

namespace {

void addLiteral(std::vector<Segment>& segments, const QString& text) {
    // Dropping empty texts means an empty source yields no segments, which is what empty() tests.
    if (text.isEmpty()) {
        return;
    }
    if (!segments.empty() && segments.back().kind == Segment::Kind::Literal) {
        segments.back().text += text;
        return;
    }
    segments.push_back({Segment::Kind::Literal, text, {}});
}

Segment reference(QChar kind, const QString& name, const QString& source) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) {
        throw ErroRelatorio(QStringLiteral("referência vazia em \"%1\"").arg(quoted(source)));
    }
    if (kind == u'P') {
        return {Segment::Kind::Parameter, trimmed, {}};
    }
    if (kind == u'F') {
        // Split at the first dot: "a.b" gives connection "a" and field "b", while "a.b.c" leaves
        // "b.c" as the field and is rejected.
        const qsizetype dot = trimmed.indexOf(u'.');
        if (dot < 0) {
            return {Segment::Kind::Field, trimmed, {}};
        }
        const QString connection = trimmed.left(dot).trimmed();
        const QString field = trimmed.mid(dot + 1).trimmed();
        if (connection.isEmpty() || field.isEmpty() || field.contains(u'.')) {
            throw ErroRelatorio(QStringLiteral("campo inválido: $F{%1}").arg(quoted(name)));
        }
        return {Segment::Kind::Field, field, connection};
    }
    // Only V gets this far, because parse() passes no letter but P, F or V.
    if (trimmed.compare(QStringLiteral("PAGE"), Qt::CaseInsensitive) == 0) {
        return {Segment::Kind::PageNumber, {}, {}};
    }
    if (trimmed.compare(QStringLiteral("PAGES"), Qt::CaseInsensitive) == 0) {
        return {Segment::Kind::PageCount, {}, {}};
    }
    throw ErroRelatorio(QStringLiteral("variável desconhecida: $V{%1}").arg(quoted(name)));
}

}  // namespace

Expression Expression::parse(const QString& source) {
    Expression result;
    result.source_ = source;
    QString literal;
    qsizetype i = 0;
    while (i < source.size()) {
        const QChar c = source[i];
        if (c != u'$' || i + 1 >= source.size()) {
            literal += c;
            ++i;
            continue;
        }
        const QChar next = source[i + 1];
        // A doubled sign stands for one "$", so "$$P{x}" comes out as the text "$P{x}" and not as
        // a reference.
        if (next == u'$') {
            literal += u'$';
            i += 2;
            continue;
        }
        if ((next != u'P' && next != u'F' && next != u'V') || i + 2 >= source.size() ||
            source[i + 2] != u'{') {
            // Only the "$" is consumed; the character after it is examined in the next round.
            literal += c;
            ++i;
            continue;
        }
        // The first "}" closes the reference, so a name cannot contain one. In "A$P{x}B" the "$"
        // is at 1 and the "}" at 5: the name is "x" and parsing resumes at 6.
        const qsizetype close = source.indexOf(u'}', i + 3);
        if (close < 0) {
            throw ErroRelatorio(
                QStringLiteral("referência sem \"}\" em \"%1\"").arg(quoted(source)));
        }
        addLiteral(result.segments_, literal);
        literal.clear();
        result.segments_.push_back(reference(next, source.mid(i + 3, close - i - 3), source));
        i = close + 1;
    }
    addLiteral(result.segments_, literal);
    return result;
}

// Also true for an expression without segments.
bool Expression::isConstant() const {
    for (const Segment& segment : segments_) {
        if (segment.kind != Segment::Kind::Literal) {
            return false;
        }
    }
    return true;
}

bool Expression::usesPageVariables() const {
    for (const Segment& segment : segments_) {
        if (segment.kind == Segment::Kind::PageNumber || segment.kind == Segment::Kind::PageCount) {
            return true;
        }
    }
    return false;
}

}  // namespace engine
