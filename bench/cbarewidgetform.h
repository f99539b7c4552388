// The baseline: the rows of a row plan built as bare Qt widgets.
#pragma once

#include "cbenchrowplan.h"

class QFormLayout;
class QLabel;
class QWidget;

// A QFormLayout per group under a bold title label, holding a QLabel and a
// QCheckBox, QLineEdit or QComboBox per row; a single-line container is one
// form row holding a QHBoxLayout of its sub-rows' labels and fields. Groups
// are layouts, not widgets, which is the lightest way to build them with
// bare Qt. Nothing is cached between builds.
class CBareWidgetForm {
public:
    // A new widget holding the whole plan; owned by parent (or the caller
    // when parent is null). The widget is not shown yet.
    static QWidget* Build(const CBenchRowPlan& plan, QWidget* parent);

private:
    static QLabel* GroupTitle(const CBenchRowPlan::sItem& group);
    static QFormLayout* BuildGroup(const CBenchRowPlan::sItem& group);
    static void AddItem(const CBenchRowPlan::sItem& item, QFormLayout* form);
    static QWidget* BuildField(const CBenchRowPlan::sItem& row);
};
