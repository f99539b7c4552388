// CAppRowExtension: the context menu through CRowMenu.
#include "capprowextension.h"

// Ties a row menu to the main window and forwards each context menu request to it with view, row
// and position unchanged.
CAppRowExtension::CAppRowExtension(CMainWindow* window)
    : m_menu(window)
{
}

CAppRowExtension::~CAppRowExtension() = default;

void CAppRowExtension::ShowContextMenu(CQTInspectorView* view, CInspectorView::sInspectorElement* node,
                                       const QPoint& globalPos)
{
    m_menu.Popup(view, node, globalPos);
}
