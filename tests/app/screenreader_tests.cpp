// What a screen reader hears of the window: the names of its parts and its Tab stops. (Focus events
// come from Qt's own bridge, which is inactive offscreen: tests/atspi hears them through AT-SPI.)
#include "appwindowfixture.h"

#include <QAccessible>
#include <QScrollArea>
#include <QUndoView>

#include <gtest/gtest.h>

namespace {

TEST_F(AppWindow, TheWindowsPartsAreNamedAndOnlyTheViewIsTheInspectorsTabStop)
{
    const struct {
        QWidget* widget;
        const char* name;
    } parts[] = {
        {m_window.GetTree(), "Graph"},
        {m_window.GetHistoryView(), "History"},
        {m_window.GetInspectorView(), "Inspector"},
        {m_window.GetFilterField(), "Filter ports"},
    };
    for (const auto& part : parts) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(part.widget);
        ASSERT_NE(iface, nullptr) << part.name;
        EXPECT_EQ(iface->text(QAccessible::Name).toStdString(), part.name);
    }
    for (QWidget* p = m_window.GetInspectorView()->parentWidget(); p && p != &m_window; p = p->parentWidget()) {
        if (qobject_cast<QScrollArea*>(p)) {
            EXPECT_EQ(p->focusPolicy(), Qt::NoFocus) << "no unnamed Tab stop around the view";
        }
    }
}

} // namespace
