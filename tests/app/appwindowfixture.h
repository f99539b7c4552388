// The inspector window on the sample graph, shown, with helpers to find, type into and read its rows.
#pragma once

#include "appprocess.h"

#include "cgraphtree.h"
#include "citempath.h"
#include "cmainwindow.h"
#include "crowdump.h"
#include "crowwalk.h"

#include "cgraph.h"
#include "cqtinspectorview.h"
#include "cqtsimpledatawidget.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTreeWidgetItemIterator>
#include <QUndoStack>
#include <QWheelEvent>

#include <gtest/gtest.h>

class AppWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_window.OpenFile(SampleGraph()));
        m_window.show();
        m_window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
        m_window.FlushPendingWork();
    }

    void Select(const QString& path)
    {
        QString error;
        ASSERT_TRUE(m_window.SelectPath(path, &error)) << error.toStdString();
        m_window.FlushPendingWork();
    }

    // Several items at once; callers wrap it in ASSERT_NO_FATAL_FAILURE.
    void SelectAll(const QStringList& paths)
    {
        QString error;
        ASSERT_TRUE(m_window.SelectPaths(paths, &error)) << error.toStdString();
        m_window.FlushPendingWork();
    }

    CInspectorView::sInspectorHolder* Row(const QString& path)
    {
        const std::vector<CRowWalk::sEntry> rows = CRowWalk::FindRows(m_window.GetInspectorView(), path);
        return rows.size() == 1 ? rows.front().m_pHolder : nullptr;
    }

    QWidget* RowWidget(const QString& path)
    {
        CInspectorView::sInspectorHolder* holder = Row(path);
        return holder && holder->m_pWidget ? holder->m_pWidget->GetQWidget() : nullptr;
    }

    // The painted value field of a row, or null.
    CQTSimpleDataWidget* Field(const QString& row)
    {
        CInspectorView::sInspectorHolder* holder = Row(row);
        return holder ? dynamic_cast<CQTSimpleDataWidget*>(holder->m_pWidget) : nullptr;
    }

    torvo::datamodel::PortDescriptorAccessor Port(const QString& path)
    {
        QString error;
        return torvo::datamodel::PortDescriptorAccessor(CItemPath::Resolve(*Graph(), path, &error));
    }

    // The port's value in the graph.
    QString PortValue(const QString& path)
    {
        return QString::fromStdString(Port(path).GetValue().GetStringRepresentation(-1));
    }

    // One wheel event of notches over the widget.
    void Wheel(QWidget* widget, int notches)
    {
        const QPoint pos(widget->width() / 2, widget->height() / 2);
        QWheelEvent wheel(pos, widget->mapToGlobal(pos), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(widget, &wheel);
        m_window.FlushPendingWork();
    }

    QString Shown(const QString& path)
    {
        CInspectorView::sInspectorHolder* holder = Row(path);
        QString value;
        QString key;
        if (!holder || !CRowDump::GetShownValue(holder, &value, &key))
            return QStringLiteral("<no row>");
        return value;
    }

    // A click on the field, the text typed over the old one, Return.
    void Type(const QString& row, const QString& text)
    {
        CQTSimpleDataWidget* field = Field(row);
        ASSERT_NE(field, nullptr) << row.toStdString();
        QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, QPoint(8, field->height() / 2));
        QLineEdit* editor = field->GetEditor();
        ASSERT_NE(editor, nullptr);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        m_window.FlushPendingWork();
    }

    // A key press as the user makes it: to the widget that has the focus.
    void PressKeys(Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        m_window.GetTree()->setFocus();
        QTest::keyClick(m_window.GetTree(), key, modifiers);
        m_window.FlushPendingWork();
    }

    QMessageBox* OpenMessageBox() const
    {
        for (QMessageBox* box : m_window.findChildren<QMessageBox*>()) {
            if (box->isVisible())
                return box;
        }
        return nullptr;
    }

    QUndoStack* Stack() { return m_window.GetDocument().GetUndoStack(); }
    torvo::datamodel::CGraph* Graph() { return m_window.GetDocument().GetGraph(); }

    // The tree's row of the item with that path, scrolled into sight (its
    // parents expanded), or null.
    QTreeWidgetItem* TreeItem(const QString& path)
    {
        QTreeWidgetItem* item = m_window.GetTree()->FindItem(path);
        if (item)
            m_window.GetTree()->scrollToItem(item);
        return item;
    }

    CMainWindow m_window{ false };
};

