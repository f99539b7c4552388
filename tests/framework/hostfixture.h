// A host window for the framework's tests: a field, the inspector in a scroll area, another field.
#pragma once

#include "frameworktestdoubles.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using Holder = CInspectorView::sInspectorHolder;
using Node = CInspectorView::sInspectorElement;

// A host window: a field, the inspector in a scroll area, another field.
struct HostFixture {
    HostFixture(CTestController::BuildFunction build, int height = 300)
    {
        auto* layout = new QVBoxLayout(&m_Window);
        m_pBefore = new QLineEdit(&m_Window);
        m_pArea = new QScrollArea(&m_Window);
        m_pArea->setWidgetResizable(true);
        // The inspector is the tab stop, not the area around it.
        m_pArea->setFocusPolicy(Qt::NoFocus);
        m_pView = new CQTInspectorView;
        m_pArea->setWidget(m_pView);
        m_pAfter = new QLineEdit(&m_Window);
        layout->addWidget(m_pBefore);
        layout->addWidget(m_pArea);
        layout->addWidget(m_pAfter);
        m_Window.resize(360, height);
        m_Controller.SetView(m_pView);
        m_Controller.m_Build = std::move(build);
        m_Window.show();
        m_Window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&m_Window));
        m_Controller.FillInspectorView();
    }
    // The Qt side of the row at that label path.
    QWidget* Row(const std::string& path) const { return Find(m_pView->GetTopLevel(), path); }
    Node* Group(const std::string& path) const { return FindNode(m_pView->GetTopLevel(), path); }
    static Node* FindNode(const std::vector<Node*>& nodes, const std::string& path)
    {
        return CQTInspectorView::FindLabelPath(nodes, path);
    }
    static QWidget* Find(const std::vector<Node*>& nodes, const std::string& path)
    {
        Node* node = FindNode(nodes, path);
        if (!node || node->m_Kind != CInspectorView::eRow)
            return nullptr;
        return static_cast<Holder*>(node)->m_pWidget->GetQWidget();
    }
    static void Tab(bool forward = true)
    {
        QTest::keyClick(QApplication::focusWidget(), forward ? Qt::Key_Tab : Qt::Key_Backtab,
                        forward ? Qt::NoModifier : Qt::ShiftModifier);
    }

    QWidget m_Window;
    QLineEdit* m_pBefore;
    QScrollArea* m_pArea;
    CQTInspectorView* m_pView;
    QLineEdit* m_pAfter;
    CTestController m_Controller;
};
