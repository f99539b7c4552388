// CRowWalk: depth-first walk with label paths, descending into nested inspector rows.
#include "crowwalk.h"

#include "cqtinspectorview.h"
#include "ctorvorowmodel.h"

namespace {

void Walk(const std::vector<CInspectorView::sInspectorElement*>& elements, const QString& parentPath, int depth,
          std::vector<CRowWalk::sEntry>& out)
{
    for (CInspectorView::sInspectorElement* element : elements) {
        CRowWalk::sEntry entry;
        entry.m_pElement = element;
        entry.m_Depth = depth;
        const QString label = QString::fromStdString(element->m_Label);
        // An unlabelled row (a nested inspector spanning its group) adds no step.
        if (label.isEmpty())
            entry.m_Path = parentPath;
        else
            entry.m_Path = parentPath.isEmpty() ? label : parentPath + QLatin1Char('/') + label;
        if (element->m_Kind == CInspectorView::eRow)
            entry.m_pHolder = dynamic_cast<CInspectorView::sInspectorHolder*>(element);
        out.push_back(entry);

        Walk(element->m_Children, entry.m_Path, depth + 1, out);
        if (entry.m_pHolder) {
            if (const CInspectorView* nested = CTorvoRowModel(entry.m_pHolder->m_pElement).GetNestedView())
                Walk(nested->GetTopLevel(), entry.m_Path, depth + 1, out);
        }
    }
}

} // namespace

std::vector<CRowWalk::sEntry> CRowWalk::Collect(CInspectorView* view)
{
    std::vector<sEntry> entries;
    if (!view)
        return entries;
    // A walk over every row needs every row made.
    view->BuildAllDeferredRows();
    Walk(view->GetTopLevel(), QString(), 0, entries);
    return entries;
}

std::vector<CRowWalk::sEntry> CRowWalk::FindRows(CInspectorView* view, const QString& path)
{
    std::vector<sEntry> rows;
    for (const sEntry& entry : Collect(view)) {
        if (entry.m_pHolder && entry.m_Path == path)
            rows.push_back(entry);
    }
    return rows;
}
