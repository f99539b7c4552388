// CAppRowExtension: the context menu through CRowMenu.
#include "capprowextension.h"

#include "citempath.h"
#include "cmainwindow.h"

// Forwards a row's context menu to CRowMenu and has the window select an item by its path; the
// window pointer is kept but not deleted here.
CAppRowExtension::CAppRowExtension(CMainWindow* window)
    : m_pWindow(window)
    , m_menu(window)
{
}

bool CAppRowExtension::SelectItem(const torvo::datamodel::UnspecifiedAccessor& item)
{
    const QString path = CItemPath::PathOf(item, torvo::datamodel::UnspecifiedAccessor(), QString());
    QString error;
    // An item without a path fails before the window is asked.
    return !path.isEmpty() && m_pWindow->SelectPath(path, &error);
}

CAppRowExtension::~CAppRowExtension() = default;

void CAppRowExtension::ShowContextMenu(CQTInspectorView* view, CInspectorView::sInspectorElement* node,
                                       const QPoint& globalPos)
{
    m_menu.Popup(view, node, globalPos);
}
