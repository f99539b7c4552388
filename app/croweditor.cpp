// CRowEditor: drives value fields, check boxes, choice popups and text fields like a user.
#include "croweditor.h"

#include "crowdump.h"

#include "cenumdataelement.h"
#include "cinspectordataelement.h"
#include "cqtenumdatawidget.h"
#include "cqtsimpleboolwidget.h"
#include "cqtsimpledatawidget.h"
#include "cqtsimpletextwidget.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTextEdit>

namespace {

CRowEditor::eResult Reject(QString* error, const QString& why)
{
    *error = why;
    return CRowEditor::eRejected;
}

CRowEditor::eResult EditField(CQTSimpleDataWidget* field, const QString& value, QString* error)
{
    field->StartEditing();
    QLineEdit* editor = field->GetEditor();
    if (!editor)
        return Reject(error, QStringLiteral("the field did not open its editor"));
    editor->setText(value);
    field->FinishValueEdit(true);
    return CRowEditor::eApplied;
}

CRowEditor::eResult EditCheckBox(CQTSimpleBoolWidget* box, const QString& value, QString* error)
{
    if (value != QLatin1String("true") && value != QLatin1String("false"))
        return Reject(error, QStringLiteral("a check box takes true or false, not \"%1\"").arg(value));
    const bool wanted = value == QLatin1String("true");
    if (!box->IsPartial() && box->IsChecked() == wanted)
        return CRowEditor::eUnchanged;
    // A partly checked box (a selection whose values differ) takes the
    // wanted state in one toggle.
    if (box->IsPartial()) {
        box->SetPartial(false);
        box->SetChecked(!wanted);
    }
    box->Toggle();
    return CRowEditor::eApplied;
}

// The popup list's entry of the choice with that label (lists show labels).
QListWidgetItem* FindListItem(QListWidget* list, const QString& label, int choiceIndex)
{
    if (choiceIndex < list->count() && list->item(choiceIndex)->text() == label)
        return list->item(choiceIndex);
    const QList<QListWidgetItem*> matches = list->findItems(label, Qt::MatchExactly);
    return matches.isEmpty() ? nullptr : matches.first();
}

CRowEditor::eResult EditChoice(CQTEnumDataWidget* picker, CInspectorDataElement* element, const QString& value,
                               QString* error)
{
    auto* choices = dynamic_cast<CEnumDataElement*>(element);
    if (!choices)
        return Reject(error, QStringLiteral("the row offers no choices"));
    int index = choices->FindEnum(value.toStdString());
    for (int i = 0; index < 0 && i < choices->GetEnumCount(); ++i) {
        if (QString::fromStdString(choices->GetEnumLabel(i)) == value)
            index = i;
    }
    if (index < 0) {
        QStringList offered;
        for (int i = 0; i < choices->GetEnumCount(); ++i)
            offered << QString::fromStdString(choices->GetEnumLabel(i));
        return Reject(error, QStringLiteral("no choice \"%1\" (choices: %2)")
                                 .arg(value, offered.isEmpty() ? QStringLiteral("none") : offered.join(QStringLiteral(", "))));
    }
    if (choices->GetEnumValue(index) == picker->GetDataAsString())
        return CRowEditor::eUnchanged;

    picker->StartEditing();
    QListWidget* list = picker->GetPopupList();
    if (!picker->IsPopupOpen() || !list)
        return Reject(error, QStringLiteral("the choice list did not open"));
    QListWidgetItem* item = FindListItem(list, QString::fromStdString(choices->GetEnumLabel(index)), index);
    if (!item) {
        picker->FinishValueEdit(false);
        return Reject(error, QStringLiteral("the choice list does not show \"%1\"").arg(value));
    }
    list->setCurrentItem(item);
    picker->FinishValueEdit(true);
    return CRowEditor::eApplied;
}

CRowEditor::eResult EditText(CQTSimpleTextWidget* text, const QString& value)
{
    if (text->GetText() == value)
        return CRowEditor::eUnchanged;
    // The text goes through the field's editor, as typed text does.
    text->StartEditing();
    QTextEdit* editor = text->GetEditor();
    if (!editor)
        return CRowEditor::eUnchanged;
    editor->setPlainText(value);
    text->FinishValueEdit(true);
    return CRowEditor::eApplied;
}

} // namespace

CRowEditor::eResult CRowEditor::Apply(CInspectorView::sInspectorHolder* holder, const QString& value, QString* error)
{
    CInspectorDataElement* element = holder->m_pElement;
    CInspectorDataWidget* widget = holder->m_pWidget;
    if (!element || !widget)
        return Reject(error, QStringLiteral("the row has no value"));
    if (QWidget* qwidget = widget->GetQWidget()) {
        if (!qwidget->isEnabled())
            return Reject(error, QStringLiteral("the row is disabled (its port is locked)"));
    }
    if (element->IsReadOnly())
        return Reject(error, QStringLiteral("the row is read-only"));

    if (auto* picker = dynamic_cast<CQTEnumDataWidget*>(widget))
        return EditChoice(picker, element, value, error);
    if (auto* box = dynamic_cast<CQTSimpleBoolWidget*>(widget))
        return EditCheckBox(box, value, error);
    if (auto* text = dynamic_cast<CQTSimpleTextWidget*>(widget))
        return EditText(text, value);
    if (auto* field = dynamic_cast<CQTSimpleDataWidget*>(widget)) {
        QString shown;
        QString key;
        if (CRowDump::GetShownValue(holder, &shown, &key) && shown == value)
            return eUnchanged;
        return EditField(field, value, error);
    }
    return Reject(error, QStringLiteral("the row cannot be edited from the command line (%1)")
                             .arg(QString::fromLatin1(widget->GetType())));
}
