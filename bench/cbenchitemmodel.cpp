// The inspector's rows as a QStandardItemModel, for the item-view peer of the window benchmarks.
#include "cbenchitemmodel.h"

#include <QList>

namespace {

// Turns a row plan into a two-column tree model and finds value items in it. AddItems appends a
// name and value pair per plan item and calls itself for the children, with ValueItem supplying
// the value of each leaf. Children hang below the name item, so FindValue searches column 0 and
// then steps across to column 1 of the same row.
QStandardItem* ValueItem(const CBenchRowPlan::sItem& row)
{
    auto* value = new QStandardItem;
    switch (row.m_Type) {
    case CBenchRowPlan::sItem::eCheck:
        value->setCheckable(true);
        value->setCheckState(row.m_bChecked ? Qt::Checked : Qt::Unchecked);
        break;
    case CBenchRowPlan::sItem::eCombo:
        // A negative index means no current choice, and the text stays empty.
        if (row.m_Current >= 0)
            value->setText(QString::fromStdString(row.m_Choices[static_cast<std::size_t>(row.m_Current)]));
        break;
    default:
        value->setText(QString::fromStdString(row.m_Text));
        break;
    }
    return value;
}

} // namespace

QStandardItemModel* CBenchItemModel::Build(const CBenchRowPlan& plan)
{
    auto* model = new QStandardItemModel(0, 2);
    model->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Value")});
    AddItems(plan.GetRoot(), model->invisibleRootItem());
    return model;
}

void CBenchItemModel::AddItems(const CBenchRowPlan::sItem& item, QStandardItem* parent)
{
    auto* name = new QStandardItem(QString::fromStdString(item.m_Label));
    const bool container = item.m_Type == CBenchRowPlan::sItem::eGroup || item.m_Type == CBenchRowPlan::sItem::eLine;
    // The parent takes ownership of both items; a container gets an empty value item.
    parent->appendRow(QList<QStandardItem*>{name, container ? new QStandardItem : ValueItem(item)});
    for (const CBenchRowPlan::sItem& child : item.m_Children)
        AddItems(child, name);
}

QStandardItem* CBenchItemModel::FindValue(QStandardItemModel* model, const std::string& label)
{
    const QList<QStandardItem*> found =
        model->findItems(QString::fromStdString(label), Qt::MatchExactly | Qt::MatchRecursive, 0);
    if (found.isEmpty())
        return nullptr;
    QStandardItem* name = found.first();
    // QStandardItem::parent() is null for a top-level item, so the invisible root stands in for
    // it.
    QStandardItem* parent = name->parent() ? name->parent() : model->invisibleRootItem();
    return parent->child(name->row(), 1);
}
