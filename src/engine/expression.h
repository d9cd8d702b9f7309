// A text of a template: literal text mixed with references to parameters
// ($P{name}), fields ($F{field} of the band's dataset, $F{connection.field}
// of another connection's first record) and page variables ($V{PAGE},
// $V{PAGES}). Parsed once when the template is loaded; immutable afterwards.
#pragma once

#include <QString>
#include <vector>

namespace engine {

struct Segment {
    enum class Kind { Literal, Parameter, Field, PageNumber, PageCount };
    Kind kind = Kind::Literal;
    QString text;        // Literal: the text; Parameter: its name; Field: the field name
    QString connection;  // Field: the connection named before the dot, or empty
};

class Expression {
  public:
    Expression() = default;
    // Parses source; throws ErroRelatorio (with the problem only, the loader
    // adds file and line) for an unclosed or unknown reference.
    static Expression parse(const QString& source);

    const std::vector<Segment>& segments() const { return segments_; }
    bool empty() const { return segments_.empty(); }
    // Only literal text (no reference at all).
    bool isConstant() const;
    // Holds $V{PAGE} or $V{PAGES}, so it can only be resolved when painted.
    bool usesPageVariables() const;
    const QString& source() const { return source_; }

  private:
    QString source_;
    std::vector<Segment> segments_;
};

}  // namespace engine
