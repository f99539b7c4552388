// The window's row extension: the plug-in's marks and scrubbing, with the window's context menu.
#pragma once

#include "crowmenu.h"
#include "ctorvorowextension.h"

class CMainWindow;

class CAppRowExtension : public CTorvoRowExtension {
public:
    explicit CAppRowExtension(CMainWindow* window);
    ~CAppRowExtension() override;

    void ShowContextMenu(CQTInspectorView* view, CInspectorView::sInspectorElement* node,
                         const QPoint& globalPos) override;
    // Go to Source: selects the port in the graph tree, which shows it in the inspector.
    bool SelectItem(const torvo::datamodel::UnspecifiedAccessor& item) override;

    CRowMenu& GetMenu() { return m_menu; }

private:
    CMainWindow* m_pWindow;
    CRowMenu m_menu;
};
