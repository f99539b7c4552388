// The accessible interface of the framework's painted rows: check box, value field, choice field, text field.
#pragma once

#include <QAccessibleWidget>

#include <memory>

class CInspectorRowTextAccess;
class CInspectorRowValueAccess;

// Role, name, value, state and actions of a painted row widget. The name
// comes from the row's label in its view, the description and the "Remove
// override" action from the view's row hook (IInspectorRowExtension). Fields and
// choices answer their shown text through the text interfaces (a field
// that takes typing also the editable one), number fields their number
// through the value interface.
class CInspectorRowAccessible : public QAccessibleWidget {
public:
    // eText: a multi-line text field.
    enum eKind { eCheckBox, eField, eChoice, eText };
    CInspectorRowAccessible(QWidget* widget, eKind kind);
    ~CInspectorRowAccessible() override;

    // The action that removes the override a row shows.
    static QString RemoveOverrideAction();

    QAccessibleInterface* parent() const override;
    // A choice's open popup (a window of its own) is its child.
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

    // The row takes no edit: its element is read-only or its widget disabled
    // (a locked port).
    bool IsReadOnly() const;

private:
    bool IsNumber() const;
    QWidget* Popup() const;
    eKind m_Kind;
    std::unique_ptr<CInspectorRowTextAccess> m_pText;
    std::unique_ptr<CInspectorRowValueAccess> m_pValue;
};
