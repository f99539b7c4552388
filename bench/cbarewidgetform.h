// The baseline: the rows of a row plan built as bare Qt widgets.
#pragma once

#include "cbenchrowplan.h"

class QFormLayout;
class QWidget;

// A QGroupBox with a QFormLayout per group, a QLabel and a QCheckBox,
// QLineEdit or QComboBox per row; a single-line container is one form row
// holding a QHBoxLayout of its sub-rows. Nothing is cached between builds.
class CBareWidgetForm {
public:
    // A new widget holding the whole plan; owned by parent (or the caller
    // when parent is null). The widget is not shown yet.
    static QWidget* Build(const CBenchRowPlan& plan, QWidget* parent);

private:
    static QWidget* BuildGroup(const CBenchRowPlan::sItem& group);
    static void AddItem(const CBenchRowPlan::sItem& item, QFormLayout* form);
    static QWidget* BuildField(const CBenchRowPlan::sItem& row);
};
