// Named text parameters of a template project ($P{name} in templates). Names
// are matched ignoring case; a parameter never set reads as the empty text.
// Value type; main thread.
#pragma once

#include <QHash>
#include <QString>
#include <QStringView>

namespace engine {

class Parameters {
  public:
    void set(const QString& name, const QString& value);
    QString value(QStringView name) const;
    bool contains(QStringView name) const;
    void clear() { values_.clear(); }

  private:
    QHash<QString, QString> values_;  // key: name in lower case
};

}  // namespace engine
