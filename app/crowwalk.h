// A flat walk over an inspector view's tree, nested inspectors included.
#pragma once

#include "cinspectorview.h"

#include <QString>

#include <vector>

class CRowWalk {
public:
    // One group, single-line container or row, in display order.
    struct sEntry {
        CInspectorView::sInspectorElement* m_pElement = nullptr;
        // Set for rows (m_Kind eRow).
        CInspectorView::sInspectorHolder* m_pHolder = nullptr;
        // Labels from the top level down, joined by "/" (empty labels add no
        // step); a row of a nested inspector continues the path of the row
        // that holds it.
        QString m_Path;
        int m_Depth = 0;
    };

    // Every entry of view (null gives none), depth first.
    static std::vector<sEntry> Collect(CInspectorView* view);
    // The rows whose path is path.
    static std::vector<sEntry> FindRows(CInspectorView* view, const QString& path);
};
