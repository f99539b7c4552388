// The accessible interface of a group header painted by an inspector view.
#pragma once

#include "cinspectorview.h"

#include <QAccessible>
#include <QPointer>

#include <cstddef>
#include <vector>

class CQTInspectorView;

// A header has no widget: it names its group by its place in the view's tree
// (child indices from the top) and finds the group again on every question,
// so that it never points at a group a refill deleted.
class CInspectorGroupAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    CInspectorGroupAccessible(CQTInspectorView* view, std::vector<std::size_t> path);

    // The group at path in view's tree, or null.
    static CInspectorView::sInspectorElement* Find(const CQTInspectorView* view, const std::vector<std::size_t>& path);
    static std::vector<std::size_t> PathOf(const CInspectorView::sInspectorElement* node,
                                           const CQTInspectorView* view);
    // The action that folds or unfolds a group.
    static QString ExpandAction(bool expanded);

    bool isValid() const override;
    QObject* object() const override;
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString& text) override;
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    CInspectorView::sInspectorElement* Group() const;

    QPointer<CQTInspectorView> m_pView;
    std::vector<std::size_t> m_Path;
};
