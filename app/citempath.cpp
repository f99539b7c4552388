// CItemPath: resolving tree paths to compounds, nodes, ports and data values.
#include "citempath.h"

#include "cgraph.h"

#include <QStringList>

using namespace torvo::datamodel;

// Turns text paths into graph items and graph items back into text paths. Resolve splits a path
// into unescaped names, and the first one decides whether the walk goes through data values or
// through compound, node and ports; each walk stops at the first name it cannot find, fills error
// and returns an empty accessor. PathOf goes the other way, climbing from a port to its compound
// or searching down from the selected data value. Both directions must use the same names and the
// same escaping, or a path made here would not resolve here.
const char* const CItemPath::kValuesStep = "values";

namespace {

PortDescriptorAccessor FindChildPort(const PortDescriptorAccessor& port, const std::string& name)
{
    for (PortDescriptorIterator it = port.GetChildPorts(); !it.IsDone(); it.Next()) {
        if (it.Get().GetName() == name)
            return it.Get();
    }
    return PortDescriptorAccessor();
}

// Matches the display name because MemberPath builds its steps from it; the two must change
// together.
DataAccessor FindMember(const DataAccessor& data, const std::string& name)
{
    const int count = data.GetNbMembers();
    for (int i = 0; i < count; ++i) {
        const DataAccessor member = data.GetMemberAt(i);
        if (member.GetDisplayName() == name)
            return member;
    }
    return DataAccessor();
}

UnspecifiedAccessor ResolveValue(const CGraph& graph, const QStringList& steps, QString* error)
{
    if (steps.size() < 2) {
        *error = QStringLiteral("a data-value path names the value: values/NAME");
        return UnspecifiedAccessor();
    }
    DataAccessor data = graph.FindValue(steps.at(1).toStdString());
    if (!data.IsValid()) {
        *error = QStringLiteral("no data value named \"%1\"").arg(steps.at(1));
        return UnspecifiedAccessor();
    }
    for (int i = 2; i < steps.size(); ++i) {
        // For values/V/a/b with no b, i is 3 and mid(1, 2) gives V/a, so the message names the
        // member that was searched, without the leading values step.
        const DataAccessor member = FindMember(data, steps.at(i).toStdString());
        if (!member.IsValid()) {
            *error = QStringLiteral("data value \"%1\" has no member \"%2\"")
                         .arg(CItemPath::JoinSteps(steps.mid(1, i - 1)), steps.at(i));
            return UnspecifiedAccessor();
        }
        data = member;
    }
    return UnspecifiedAccessor(data);
}

UnspecifiedAccessor ResolveCompoundItem(const CGraph& graph, const QStringList& steps, QString* error)
{
    const CompoundAccessor compound = graph.FindCompound(steps.at(0).toStdString());
    if (!compound.IsValid()) {
        *error = QStringLiteral("no compound named \"%1\"").arg(steps.at(0));
        return UnspecifiedAccessor();
    }
    if (steps.size() == 1)
        return UnspecifiedAccessor(compound);

    const NodeAccessor node = compound.FindNode(steps.at(1).toStdString());
    if (!node.IsValid()) {
        *error = QStringLiteral("compound \"%1\" has no node \"%2\"").arg(steps.at(0), steps.at(1));
        return UnspecifiedAccessor();
    }
    if (steps.size() == 2)
        return UnspecifiedAccessor(node);

    PortDescriptorAccessor port = node.FindPort(steps.at(2).toStdString());
    // The loop ends at the first sub-port not found and leaves port invalid, so the one check
    // below covers a missing port and a missing sub-port. The message then quotes the whole port
    // path, not the step that failed.
    for (int i = 3; port.IsValid() && i < steps.size(); ++i)
        port = FindChildPort(port, steps.at(i).toStdString());
    if (!port.IsValid()) {
        *error = QStringLiteral("node \"%1\" has no port \"%2\"")
                     .arg(CItemPath::JoinSteps(steps.mid(0, 2)), CItemPath::JoinSteps(steps.mid(2)));
        return UnspecifiedAccessor();
    }
    return UnspecifiedAccessor(port);
}

QString PortPath(const PortDescriptorAccessor& port)
{
    QStringList steps;
    // Climbs from the innermost port outwards, hence the prepending: [2] under m_x gives m_x, [2],
    // and the node and compound then go in front, as in C/N/m_x/[2].
    for (PortDescriptorAccessor up = port; up.IsValid(); up = up.GetParentPort())
        steps.prepend(QString::fromStdString(up.GetName()));
    const NodeAccessor node = port.GetNode();
    steps.prepend(QString::fromStdString(node.GetName()));
    steps.prepend(QString::fromStdString(node.GetParentCompound().GetName()));
    return CItemPath::JoinSteps(steps);
}

// The path of item among the members of data (at path), searched depth first.
QString MemberPath(const DataAccessor& data, const DataAccessor& item, const QString& path, int depth)
{
    if (data == item)
        return path;
    // Types cannot nest without end, but a guard costs nothing.
    if (depth > 32)
        return QString();
    const int count = data.GetNbMembers();
    for (int i = 0; i < count; ++i) {
        const DataAccessor member = data.GetMemberAt(i);
        // An empty result means "not in this branch", so the search goes on with the next member.
        const QString found = MemberPath(member, item, CItemPath::Join(path, member.GetDisplayName()), depth + 1);
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

} // namespace

UnspecifiedAccessor CItemPath::Resolve(const CGraph& graph, const QString& path, QString* error)
{
    // Split gives at least one step, so at(0) below is in range even for an empty path, which the
    // loop refuses along with a//b and a trailing slash.
    const QStringList steps = Split(path);
    for (const QString& step : steps) {
        if (step.isEmpty()) {
            *error = QStringLiteral("empty step in \"%1\"").arg(path);
            return UnspecifiedAccessor();
        }
    }
    if (steps.at(0) == QLatin1String(kValuesStep))
        return ResolveValue(graph, steps, error);
    return ResolveCompoundItem(graph, steps, error);
}

QString CItemPath::Join(const QString& parent, const std::string& name)
{
    const QString step = EscapeStep(QString::fromStdString(name));
    // A slash after an empty parent would read back as an empty first step, which Resolve refuses.
    return parent.isEmpty() ? step : parent + QLatin1Char('/') + step;
}

QString CItemPath::EscapeStep(const QString& name)
{
    QString step;
    step.reserve(name.size());
    for (const QChar c : name) {
        // The backslash needs escaping too: a name ending in one, joined to b as a\/b, would read
        // back as the single name a/b. Written a\\/b, it splits into two.
        if (c == QLatin1Char('/') || c == QLatin1Char('\\'))
            step += QLatin1Char('\\');
        step += c;
    }
    return step;
}

QStringList CItemPath::Split(const QString& path)
{
    QStringList names;
    QString name;
    for (int i = 0; i < path.size(); ++i) {
        const QChar c = path.at(i);
        // A backslash at the very end has nothing to escape and is kept as a plain character.
        const bool escape = c == QLatin1Char('\\') && i + 1 < path.size()
                            && (path.at(i + 1) == QLatin1Char('/') || path.at(i + 1) == QLatin1Char('\\'));
        if (escape) {
            // Moving i past the escaped character keeps it from being read again as a separator or
            // as the start of another escape.
            name += path.at(++i);
        } else if (c == QLatin1Char('/')) {
            names << name;
            name.clear();
        } else {
            name += c;
        }
    }
    names << name;
    return names;
}

QString CItemPath::JoinSteps(const QStringList& names)
{
    QStringList steps;
    for (const QString& name : names)
        steps << EscapeStep(name);
    return steps.join(QLatin1Char('/'));
}

QString CItemPath::PathOf(const UnspecifiedAccessor& item, const UnspecifiedAccessor& selected,
                          const QString& selectedPath)
{
    if (!item.IsValidContext())
        return QString();
    // Ports are tried first and need no selection, since they can be climbed to their compound; a
    // data value is only found by searching below selected.
    const PortDescriptorAccessor port(item);
    if (port.IsValid())
        return PortPath(port);
    const DataAccessor data(item);
    const DataAccessor top(selected);
    if (!data.IsValid() || !top.IsValid())
        return QString();
    return MemberPath(top, data, selectedPath, 0);
}
