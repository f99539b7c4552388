// The inspector's rows as a QStandardItemModel, for the item-view peer of the window benchmarks.
#pragma once

#include "cbenchrowplan.h"

#include <QStandardItemModel>

// Two columns, name and value, one item pair a row; groups and single-line
// containers are parent items with their rows below them. A check box row's
// value is a checkable item, a choice row's value its current choice's text,
// every other value its text, as the default delegate shows them.
class CBenchItemModel {
public:
    // A new model (the caller owns it) of the plan's rows.
    static QStandardItemModel* Build(const CBenchRowPlan& plan);
    // The value item of the first row whose text is text, or null.
    static QStandardItem* FindValue(QStandardItemModel* model, const std::string& label);

private:
    static void AddItems(const CBenchRowPlan::sItem& item, QStandardItem* parent);
};
