// The text outline of a whole graph printed by --check.
#pragma once

#include <QString>
#include <QStringList>

namespace torvo {
namespace datamodel {
class CGraph;
}
} // namespace torvo

// One line per library, type, compound, node, port (sub-ports indented
// below their port), connection, comment, data value and dictionary, with
// kinds, type names and values. Needs only the data model.
class CGraphOutline {
public:
    static QStringList Build(const torvo::datamodel::CGraph& graph, const QString& fileName);
};
