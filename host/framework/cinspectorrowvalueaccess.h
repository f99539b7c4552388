// The number a screen reader reads of a painted number row, and the value it sets there.
#pragma once

#include <QAccessible>

// The value interface of a number row's accessible object: the current
// value is the row's shown text read as a number, the bounds those of the
// row's type as the view's row hook gives them (IInspectorRowExtension::NumberBounds),
// the step one unit of the last shown digit (CInspectorNumberStep). Setting
// a value enters it as a typed edit of the row, rounded where the row holds
// whole numbers only (IInspectorRowExtension::IsWholeNumber).
class CInspectorRowValueAccess : public QAccessibleValueInterface {
public:
    // row: the accessible object this value belongs to (not owned; it owns this).
    explicit CInspectorRowValueAccess(QAccessibleInterface* row);
    ~CInspectorRowValueAccess() override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    QAccessibleInterface* m_pRow;
};
