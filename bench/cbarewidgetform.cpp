// The baseline: the rows of a row plan built as bare Qt widgets.
#include "cbarewidgetform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

// Turns a row plan into a tree of Qt layouts and widgets by recursion: a group's form is filled
// item by item, and an item that is itself a group adds a title and another form. Labels and
// fields are created without a parent; they become children of content when the finished root form
// joins its layout, so deleting content frees them all.
QWidget* CBareWidgetForm::Build(const CBenchRowPlan& plan, QWidget* parent)
{
    QWidget* content = new QWidget(parent);
    QVBoxLayout* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(GroupTitle(plan.GetRoot()));
    layout->addLayout(BuildGroup(plan.GetRoot()));
    // The stretch takes up spare height, so a short plan stays at the top instead of spreading
    // out.
    layout->addStretch(1);
    return content;
}

QLabel* CBareWidgetForm::GroupTitle(const CBenchRowPlan::sItem& group)
{
    QLabel* title = new QLabel(QString::fromStdString(group.m_Label));
    QFont font = title->font();
    font.setBold(true);
    title->setFont(font);
    return title;
}

QFormLayout* CBareWidgetForm::BuildGroup(const CBenchRowPlan::sItem& group)
{
    // A group is a layout, not a widget: its title is a label above it.
    QFormLayout* form = new QFormLayout;
    // Indents add up with nesting: rows of the root group start at 16, those of a group inside it
    // at 32.
    form->setContentsMargins(16, 0, 0, 0);
    for (const CBenchRowPlan::sItem& child : group.m_Children)
        AddItem(child, form);
    return form;
}

void CBareWidgetForm::AddItem(const CBenchRowPlan::sItem& item, QFormLayout* form)
{
    switch (item.m_Type) {
    case CBenchRowPlan::sItem::eGroup:
        // addRow with a single argument spans both columns of the form.
        form->addRow(GroupTitle(item));
        form->addRow(BuildGroup(item));
        break;
    case CBenchRowPlan::sItem::eLine: {
        QHBoxLayout* line = new QHBoxLayout;
        for (const CBenchRowPlan::sItem& sub : item.m_Children) {
            line->addWidget(new QLabel(QString::fromStdString(sub.m_Label)));
            // Only fields get a stretch factor, so they share the width the labels leave.
            line->addWidget(BuildField(sub), 1);
        }
        form->addRow(new QLabel(QString::fromStdString(item.m_Label)), line);
        break;
    }
    default:
        form->addRow(new QLabel(QString::fromStdString(item.m_Label)), BuildField(item));
        break;
    }
}

QWidget* CBareWidgetForm::BuildField(const CBenchRowPlan::sItem& row)
{
    switch (row.m_Type) {
    case CBenchRowPlan::sItem::eCheck: {
        QCheckBox* check = new QCheckBox;
        check->setChecked(row.m_bChecked);
        return check;
    }
    case CBenchRowPlan::sItem::eCombo: {
        QComboBox* combo = new QComboBox;
        for (const std::string& choice : row.m_Choices)
            combo->addItem(QString::fromStdString(choice));
        // Set after the choices are added, because the index refers to them.
        combo->setCurrentIndex(row.m_Current);
        return combo;
    }
    default:
        return new QLineEdit(QString::fromStdString(row.m_Text));
    }
}
