// The accessible interface of the framework's painted rows: check box, value field, choice field.
#pragma once

#include <QAccessibleWidget>

// Role, name, value, state and actions of a painted row widget. The name
// comes from the row's label in its view, the description and the "Remove
// override" action from the view's row hook (IInspectorRowExtension).
class CInspectorRowAccessible : public QAccessibleWidget {
public:
    enum eKind { eCheckBox, eField, eChoice };
    CInspectorRowAccessible(QWidget* widget, eKind kind);

    // The action that removes the override a row shows.
    static QString RemoveOverrideAction();

    QAccessibleInterface* parent() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    bool IsReadOnly() const;
    eKind m_Kind;
};
