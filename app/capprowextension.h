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

    CRowMenu& GetMenu() { return m_menu; }

private:
    CRowMenu m_menu;
};
