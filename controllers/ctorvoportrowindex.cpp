// CTorvoPortRowIndex: port keys, the lazy build, and the rows of a port's family.
#include "ctorvoportrowindex.h"

#include "cinspectordataelement.h"
#include "ctorvorowmodel.h"

#include <algorithm>

using torvo::datamodel::PortDescriptorAccessor;

std::string CTorvoPortRowIndex::KeyOf(const PortDescriptorAccessor& port)
{
    std::vector<std::string> names;
    for (PortDescriptorAccessor at = port; at.IsValid(); at = at.GetParentPort())
        names.push_back(at.GetName());
    std::string key;
    for (auto it = names.rbegin(); it != names.rend(); ++it)
        key += std::to_string(it->size()) + ':' + *it;
    return key;
}

void CTorvoPortRowIndex::Build(const CInspectorController& controller)
{
    m_rows.clear();
    std::size_t place = 0;
    for (sRow* row : controller.GetRows()) {
        const PortDescriptorAccessor port(CTorvoRowModel(row->m_pElement).GetTarget());
        if (port.IsValid())
            m_rows[KeyOf(port)].emplace_back(place, row);
        ++place;
    }
    m_pController = &controller;
    m_revision = controller.GetRowsRevision();
}

std::vector<CTorvoPortRowIndex::sRow*> CTorvoPortRowIndex::RowsOf(const CInspectorController& controller,
                                                                  const PortDescriptorAccessor& port)
{
    if (m_pController != &controller || m_revision != controller.GetRowsRevision())
        Build(controller);
    std::vector<std::pair<std::size_t, sRow*>> found;
    const std::string key = KeyOf(port);
    if (key.empty())
        return {};
    // The port and its sub-ports: every key that begins with the port's.
    for (auto it = m_rows.lower_bound(key); it != m_rows.end() && it->first.compare(0, key.size(), key) == 0; ++it)
        found.insert(found.end(), it->second.begin(), it->second.end());
    // Its parent ports: the keys that the port's key begins with.
    for (PortDescriptorAccessor parent = port.GetParentPort(); parent.IsValid(); parent = parent.GetParentPort()) {
        const auto it = m_rows.find(KeyOf(parent));
        if (it != m_rows.end())
            found.insert(found.end(), it->second.begin(), it->second.end());
    }
    std::sort(found.begin(), found.end(),
              [](const std::pair<std::size_t, sRow*>& a, const std::pair<std::size_t, sRow*>& b) {
                  return a.first < b.first;
              });
    std::vector<sRow*> rows;
    rows.reserve(found.size());
    for (const auto& entry : found)
        rows.push_back(entry.second);
    return rows;
}
