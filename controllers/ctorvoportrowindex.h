// CTorvoPortRowIndex: the rows of a controller by the port they show, for refreshes of one port.
#pragma once

#include "torvo_valueeditor_export.h"

#include "cinspectorcontroller.h"
#include "torvodatamodel.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

// Built from a controller's rows on the first question after its rows
// changed (GetRowsRevision), so a fill costs nothing more; then a question
// costs the depth of the port and the rows it finds, whatever the number of
// rows. Rows that show no port (data values, nested inspectors) are not kept.
class TORVO_VALUEEDITOR_EXPORT CTorvoPortRowIndex {
public:
    using sRow = CInspectorController::sInspectorControllerData;

    // The rows of controller that show port, one of its parent ports or one
    // of its sub-ports, each once, in the order of the controller's rows.
    std::vector<sRow*> RowsOf(const CInspectorController& controller,
                              const torvo::datamodel::PortDescriptorAccessor& port);

private:
    void Build(const CInspectorController& controller);
    // The names from the top-level port down to port, each as "length:name",
    // so that a port's key begins every key of its sub-ports and no other.
    static std::string KeyOf(const torvo::datamodel::PortDescriptorAccessor& port);

    // Key to (place in the controller's rows, row).
    std::map<std::string, std::vector<std::pair<std::size_t, sRow*>>> m_rows;
    // Null until the first build.
    const CInspectorController* m_pController = nullptr;
    unsigned long long m_revision = 0;
};
