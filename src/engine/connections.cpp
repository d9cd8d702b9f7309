/*
 * Registers and looks up dataset pointers by name, lower-casing the key on both sides so that they
 * match.
 */
#include "engine/connections.h"

namespace engine {

void Connections::publish(const QString& connection, const Dataset& dataset) {
    byName_.insert(connection.toLower(), &dataset);
}

const Dataset* Connections::find(QStringView connection) const {
    return byName_.value(connection.toString().toLower(), nullptr);
}

}  // namespace engine
