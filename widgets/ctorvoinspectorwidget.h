// Widget of a row that holds a nested inspector view, sized to the nested content.
#pragma once

#include "torvo_valueeditor_export.h"

#include "cinspectordatawidget.h"

#include <QWidget>

class CQTInspectorView;
class CTorvoInspectorElement;

class TORVO_VALUEEDITOR_EXPORT CTorvoInspectorWidget : public QWidget, public CInspectorDataWidget {
    Q_OBJECT
public:
    // Creates the nested view as a child of this widget.
    CTorvoInspectorWidget();
    // Deletes the nested view.
    ~CTorvoInspectorWidget() override;

    // Deletes the current nested view and takes ownership of view (reparented
    // to this widget). Rewires no controller.
    virtual void SetInternalView(CQTInspectorView* view);

    // Updates the nested view.
    void InitFromElement() override;
    // "torvo.inspector.widget"
    const char* GetType() override;
    // Nothing: the nested view is refreshed by its own controller.
    void OnValueChange(sValueChangeInfo* info) override;
    // InitFromElement() (virtual).
    void OnTopoChange(sTopoChangeInfo* info) override;
    // -1: fill the value column.
    int GetRequiredWidth() override;
    // Lays the nested view out at width; its content height.
    int GetRequiredHeight(int width) override;
    void ResizeWidget(int width, int height) override;
    void MoveWidget(int x, int y) override;
    void Show() override;
    void Hide() override;

    // The nested view, owned by this widget.
    CQTInspectorView* GetInternalView() const { return m_pInternalView; }

protected:
    // The element as a CTorvoInspectorElement, or null.
    CTorvoInspectorElement* GetSafeData();

private:
    // ResizeInspector on the nested view, keeping its painting switched on.
    void LayOutInternalView(int width, int height);

    CQTInspectorView* m_pInternalView = nullptr;
};
