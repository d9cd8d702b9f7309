/*
 * Stores and finds values under lower-case names; each method must lower the name alike, or
 * lookups would miss.
 */
#include "engine/parameters.h"

namespace engine {

void Parameters::set(const QString& name, const QString& value) {
    values_.insert(name.toLower(), value);
}

QString Parameters::value(QStringView name) const {
    return values_.value(name.toString().toLower());
}

bool Parameters::contains(QStringView name) const {
    return values_.contains(name.toString().toLower());
}

}  // namespace engine
