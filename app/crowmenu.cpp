// CRowMenu: the entries of a row's context menu and what they do.
#include "crowmenu.h"

#include "citempath.h"
#include "cmainwindow.h"
#include "cmenukeyfilter.h"
#include "crevisioncontrolhelper.h"
#include "crowdump.h"
#include "croweditor.h"

#include "cinspectorcontroller.h"
#include "cqtinspectorview.h"
#include "ctorvorowextension.h"
#include "ctorvorowmodel.h"

#include <QApplication>
#include <QClipboard>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeySequence>
#include <QMenu>
#include <QMimeData>
#include <QStatusBar>
#include <QUndoStack>

#include <string>

using torvo::datamodel::UnspecifiedAccessor;

const char* const CRowMenu::kCopyValue = "Copy Value";
const char* const CRowMenu::kPasteValue = "Paste Value";
const char* const CRowMenu::kRemoveOverride = "Remove Override";
const char* const CRowMenu::kCopyPath = "Copy Path";
const char* const CRowMenu::kResetToDefault = "Reset to Default";
const char* const CRowMenu::kGoToSource = "Go to Source";

namespace {

using sElement = CInspectorView::sInspectorElement;
using sHolder = CInspectorView::sInspectorHolder;

sHolder* AsRow(sElement* node)
{
    return node && node->m_Kind == CInspectorView::eRow ? static_cast<sHolder*>(node) : nullptr;
}

// The view a row holds (a nested inspector), or null.
const CQTInspectorView* NestedView(const sElement* node)
{
    const sHolder* row = AsRow(const_cast<sElement*>(node));
    const CInspectorView* nested = row ? CTorvoRowModel(row->m_pElement).GetNestedView() : nullptr;
    return dynamic_cast<const CQTInspectorView*>(nested);
}

// A row of a selection whose items hold different values: it shows a
// placeholder that no row takes, so there is nothing to copy.
bool IsMixedRow(const CInspectorView::sInspectorHolder* row)
{
    return row && row->m_pElement && CTorvoRowModel(row->m_pElement).IsMixed();
}

QJsonValue JsonOf(const sElement* node);

QJsonObject JsonOfChildren(const std::vector<sElement*>& children)
{
    QJsonObject object;
    for (const sElement* child : children) {
        const QJsonValue value = JsonOf(child);
        // A nested inspector has no label: its content stands in its place.
        if (child->m_Label.empty() && value.isObject()) {
            const QJsonObject inner = value.toObject();
            for (auto it = inner.begin(); it != inner.end(); ++it)
                object.insert(it.key(), it.value());
        } else if (!value.isUndefined()) {
            object.insert(QString::fromStdString(child->m_Label), value);
        }
    }
    return object;
}

// A row's value as JSON: check boxes as booleans, value fields holding a
// number as numbers, everything else as its text.
QJsonValue JsonOf(const sElement* node)
{
    if (const CQTInspectorView* nested = NestedView(node))
        return JsonOfChildren(nested->GetTopLevel());
    sHolder* row = AsRow(const_cast<sElement*>(node));
    if (!row)
        return JsonOfChildren(node->m_Children);
    QString text;
    QString key;
    if (IsMixedRow(row) || !CRowDump::GetShownValue(row, &text, &key))
        return QJsonValue(QJsonValue::Undefined);
    const CTorvoRowModel::eKind kind = CTorvoRowModel(row->m_pElement).GetKind();
    if (kind == CTorvoRowModel::eCheck)
        return text == QLatin1String("true");
    if (kind == CTorvoRowModel::eValue || kind == CTorvoRowModel::eCount) {
        bool number = false;
        const double value = text.toDouble(&number);
        if (number)
            return value;
    }
    return text;
}

bool IsComposite(const sElement* node)
{
    return node->m_Kind != CInspectorView::eRow || NestedView(node);
}

// The element of the first row below node that edits an item, with the
// number of levels from that row up to node.
sHolder* FirstItemRow(sElement* node, int* levels)
{
    for (sElement* child : node->m_Children) {
        if (sHolder* row = AsRow(child)) {
            // The size row of a dynamic array stands for the array itself.
            if (row->m_pElement && row->m_Label != "ArraySize"
                && CTorvoRowModel(row->m_pElement).GetTarget().IsValidContext()) {
                *levels = 1;
                return row;
            }
            continue;
        }
        if (sHolder* row = FirstItemRow(child, levels)) {
            ++*levels;
            return row;
        }
    }
    return nullptr;
}

bool IsWritable(sHolder* row)
{
    return row && CTorvoRowModel(row->m_pElement).CanWrite();
}

} // namespace

CRowMenu::CRowMenu(CMainWindow* window)
    : m_pWindow(window)
{
}

QString CRowMenu::CopyText(const sElement* node)
{
    if (!node)
        return QString();
    if (IsComposite(node))
        return QString::fromUtf8(QJsonDocument(JsonOf(node).toObject()).toJson(QJsonDocument::Compact));
    QString text;
    QString key;
    sHolder* row = AsRow(const_cast<sElement*>(node));
    if (IsMixedRow(row))
        return QString();
    return CRowDump::GetShownValue(row, &text, &key) ? text : QString();
}

bool CRowMenu::Paste(sHolder* row, const QString& text, QString* error)
{
    std::string whyNot;
    if (!row || !CTorvoRowModel(row->m_pElement).CanWrite(&whyNot)) {
        *error = row ? QString::fromStdString(whyNot) : QStringLiteral("the row is gone");
        return false;
    }
    QUndoStack* stack = m_pWindow->GetDocument().GetUndoStack();
    const int indexBefore = stack->index();
    const int refusalsBefore = m_pWindow->GetRevisionHelper().GetRefusalCount();
    const std::string label = row->m_Label;
    // row may be gone from here on: a write can refill the inspector.
    const CRowEditor::eResult result = CRowEditor::Apply(row, text, error);
    m_pWindow->FlushPendingWork();
    if (result == CRowEditor::eRejected || result == CRowEditor::eNotTaken)
        return false;
    if (result == CRowEditor::eUnchanged || stack->index() > indexBefore)
        return true;
    if (m_pWindow->GetRevisionHelper().GetRefusalCount() > refusalsBefore)
        *error = QStringLiteral("refused, the compound's asset is read-only");
    else
        *error = QStringLiteral("\"%1\" does not parse as the value of \"%2\" or is out of range")
                     .arg(text, QString::fromStdString(label));
    return false;
}

bool CRowMenu::RemoveOverride(sHolder* row, QString* error)
{
    if (!row || !CTorvoRowModel(row->m_pElement).CanRemoveOverride()) {
        *error = QStringLiteral("the row has no override that can be removed");
        return false;
    }
    QUndoStack* stack = m_pWindow->GetDocument().GetUndoStack();
    const int indexBefore = stack->index();
    CTorvoRowModel(row->m_pElement).RemoveOverride();
    m_pWindow->FlushPendingWork();
    if (stack->index() > indexBefore)
        return true;
    *error = QStringLiteral("the override was not removed");
    return false;
}

QString CRowMenu::PathOf(const sElement* node) const
{
    if (!node)
        return QString();
    // A nested inspector's row stands for no item of its own.
    if (NestedView(node))
        return QString();
    int levels = 0;
    sHolder* row = AsRow(const_cast<sElement*>(node));
    if (!row)
        row = FirstItemRow(const_cast<sElement*>(node), &levels);
    const UnspecifiedAccessor target = row ? CTorvoRowModel(row->m_pElement).GetTarget() : UnspecifiedAccessor();
    if (!target.IsValidContext())
        return QString();
    const QString path = CItemPath::PathOf(target, m_pWindow->GetSelectedItem(),
                                           m_pWindow->GetSelectedPath());
    if (path.isEmpty() || levels == 0)
        return path;
    // A group: as many steps up from its first row as it lies above it.
    const QStringList steps = CItemPath::Split(path);
    const int keep = steps.size() - levels;
    return keep >= 2 ? CItemPath::JoinSteps(steps.mid(0, keep)) : QString();
}

void CRowMenu::Later(const std::function<void()>& work)
{
    QMetaObject::invokeMethod(m_pWindow, work, Qt::QueuedConnection);
}

void CRowMenu::Report(const QString& text)
{
    m_pWindow->statusBar()->showMessage(text, 6000);
}

void CRowMenu::AddEntries(QMenu* menu, CQTInspectorView* view, sElement* node)
{
    QPointer<CQTInspectorView> where(view);
    const std::string path = CQTInspectorView::GetLabelPath(node);
    // The entries find their node again when triggered: the view may have
    // been refilled while the menu was open.
    auto find = [where, path]() -> sElement* { return where ? CQTInspectorView::FindLabelPath(where->GetTopLevel(), path) : nullptr; };

    sHolder* row = IsComposite(node) ? nullptr : AsRow(node);
    const QString copied = CopyText(node);
    QAction* copy = menu->addAction(QString::fromLatin1(kCopyValue), [find]() {
        const sElement* target = find();
        if (!target)
            return;
        auto* data = new QMimeData;
        data->setText(CopyText(target));
        if (IsComposite(target))
            data->setData(QStringLiteral("application/json"), CopyText(target).toUtf8());
        QApplication::clipboard()->setMimeData(data);
    });
    QString shown;
    QString key;
    copy->setEnabled(!copied.isEmpty() || (row && !IsMixedRow(row) && CRowDump::GetShownValue(row, &shown, &key)));

    // The writes run once the menu has closed: they settle the inspector's
    // queued work, and the menu deletes itself on the way.
    QAction* paste = menu->addAction(QString::fromLatin1(kPasteValue), [this, find]() {
        Later([this, find]() {
            QString error;
            if (!Paste(AsRow(find()), QApplication::clipboard()->text(), &error))
                Report(QStringLiteral("Paste Value: %1").arg(error));
        });
    });
    paste->setEnabled(row && IsWritable(row) && !QApplication::clipboard()->text().isEmpty());

    QAction* remove = menu->addAction(QString::fromLatin1(kRemoveOverride), [this, find]() {
        Later([this, find]() {
            QString error;
            if (!RemoveOverride(AsRow(find()), &error))
                Report(QStringLiteral("Remove Override: %1").arg(error));
        });
    });
    remove->setEnabled(row && CTorvoRowModel(row->m_pElement).CanRemoveOverride());
    // Del removes the focused row's override in the view; the entry shows the
    // key, and Del in the open menu picks it.
    remove->setShortcut(QKeySequence(Qt::Key_Delete));
    remove->setShortcutVisibleInContextMenu(true);
    new CMenuKeyFilter(menu, remove, Qt::Key_Delete);

    QAction* reset = menu->addAction(QString::fromLatin1(kResetToDefault), [this, where, find]() {
        Later([this, where, find]() {
            // Through the view's row hook, as Backspace on the focused row.
            sHolder* target = AsRow(find());
            IInspectorRowExtension* extension = where ? where->GetRowExtension() : nullptr;
            if (!target || !extension || !extension->ResetToDefault(target))
                Report(QStringLiteral("Reset to Default: the row holds its default already or cannot be written"));
        });
    });
    reset->setEnabled(row && view->GetRowExtension() && view->GetRowExtension()->CanResetToDefault(row));
    reset->setShortcut(QKeySequence(Qt::Key_Backspace));
    reset->setShortcutVisibleInContextMenu(true);
    new CMenuKeyFilter(menu, reset, Qt::Key_Backspace);

    auto* torvoExtension = dynamic_cast<CTorvoRowExtension*>(view->GetRowExtension());
    QAction* source = menu->addAction(QString::fromLatin1(kGoToSource), [this, find, torvoExtension]() {
        Later([this, find, torvoExtension]() {
            sHolder* target = AsRow(find());
            if (!torvoExtension || !torvoExtension->GoToSource(target))
                Report(QStringLiteral("Go to Source: no connection drives this row"));
        });
    });
    source->setEnabled(row && torvoExtension && torvoExtension->CanGoToSource(row));
    if (row && source->isEnabled())
        source->setToolTip(QString::fromStdString(CTorvoRowModel(row->m_pElement).GetSourceText()));

    menu->addSeparator();
    const QString itemPath = PathOf(node);
    QAction* copyPath = menu->addAction(QString::fromLatin1(kCopyPath), [itemPath]() {
        QApplication::clipboard()->setText(itemPath);
    });
    copyPath->setEnabled(!itemPath.isEmpty());
    if (!itemPath.isEmpty())
        copyPath->setToolTip(itemPath);
}

QMenu* CRowMenu::Popup(CQTInspectorView* view, sElement* node, const QPoint& globalPos)
{
    auto* menu = new QMenu(view);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    AddEntries(menu, view, node);
    menu->popup(globalPos);
    return menu;
}
