// Paths that name graph items the way the graph tree shows them.
#pragma once

#include "torvodatamodel.h"

#include <QString>
#include <QStringList>

namespace torvo {
namespace datamodel {
class CGraph;
}
} // namespace torvo

// Forms, with steps joined by "/":
//   Compound                      a compound, by name (or id)
//   Compound/Node                 a node of it
//   Compound/Node/port[/sub...]   a port and its sub-ports, by raw name (m_x, [2])
//   values/Value[/member...]      a plain data value (by name or id) and its members
// The library is not part of a path: compound names are unique in a graph.
// A name that holds "/" or "\\" has it escaped with a backslash in its step
// ("a\\/b" is the one step "a/b"); a backslash before any other character
// stands for itself.
class CItemPath {
public:
    // The first step of a data-value path.
    static const char* const kValuesStep;

    // The item path names, or an empty accessor with error set to why not.
    static torvo::datamodel::UnspecifiedAccessor Resolve(const torvo::datamodel::CGraph& graph,
                                                         const QString& path, QString* error);
    // The path of item: a port or sub-port (Compound/Node/port/...), or a
    // data value at or below selected, whose path is selectedPath. Empty
    // when item is neither.
    static QString PathOf(const torvo::datamodel::UnspecifiedAccessor& item,
                          const torvo::datamodel::UnspecifiedAccessor& selected, const QString& selectedPath);
    // parent + "/" + the escaped name (the escaped name alone for an empty parent).
    static QString Join(const QString& parent, const std::string& name);
    // name as one step: "\\" and "/" escaped.
    static QString EscapeStep(const QString& name);
    // The names a path's steps stand for, escapes undone; an empty path gives one empty step.
    static QStringList Split(const QString& path);
    // Split's inverse: the names escaped and joined.
    static QString JoinSteps(const QStringList& names);
};
