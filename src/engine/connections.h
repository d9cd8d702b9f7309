// Data connections: the names under which datasets are published to the
// templates ("rds_endereco", "rvds_promissoria", ...). Holds pointers to
// datasets owned by the data module, which outlive it. Main thread.
#pragma once

#include <QHash>
#include <QString>
#include <QStringView>

namespace engine {

class Dataset;

class Connections {
  public:
    // Publishes dataset under the connection name (replacing an earlier one).
    void publish(const QString& connection, const Dataset& dataset);
    // The dataset published under that name (case ignored), or nullptr.
    const Dataset* find(QStringView connection) const;

  private:
    QHash<QString, const Dataset*> byName_;  // key: connection name in lower case
};

}  // namespace engine
