// The Qt inspector view: lays rows out in a label column and a value column.
#pragma once

#include "cinspectorview.h"
#include "torvo_inspector_export.h"

#include <QWidget>

#include <map>
#include <string>

class TORVO_INSPECTOR_EXPORT CQTInspectorView : public QWidget, public CInspectorView {
    Q_OBJECT
public:
    explicit CQTInspectorView(QWidget* parent = nullptr);
    // Deletes the controller's rows first (their widgets are children of
    // this view) and detaches the controller.
    ~CQTInspectorView() override;

    void RemoveAll() override;
    sInspectorElement* AddGroup(const char* label, sInspectorElement* parent) override;
    sInspectorHolder* AddElement(CInspectorDataElement* element, CInspectorDataWidget* widget, const char* label,
                                 sRequestSize* size, sInspectorElement* parent) override;
    sInspectorElement* AddSingleLineContainer(const char* label, sRequestSize* size,
                                              sInspectorElement* parent) override;
    void RemoveEmptyGroups() override;
    void DirtyView() override;
    void ResizeInspector(int width, int height) override;
    void UpdateView() override;
    void RecomputeLayout() override;
    int GetCurrentContentHeight() override;
    void RemoveElement(CInspectorDataElement* element) override;

    // Width of the label column, in pixels.
    int GetLabelColumnWidth() const;
    // The element at a point (view coordinates) or null.
    sInspectorElement* HitTest(const QPoint& point) const;
    // Expands or collapses a group and lays the view out again.
    void SetGroupExpanded(sInspectorElement* group, bool expanded);
    // The labels from the top level down to element, joined by "/".
    static std::string GetLabelPath(const sInspectorElement* element);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    struct LayoutState;
    int LayoutChildren(const std::vector<sInspectorElement*>& children, int x, int y, int width, int depth);
    void RememberState();
    void RestoreState();
    bool m_bDirty = true;
    int m_ContentHeight = 0;
    int m_LayoutWidth = 0;
    // Refills keep what the user saw: expanded state and focus, by label path.
    std::map<std::string, bool> m_Expanded;
    std::string m_FocusPath;
};
