// Small elements, records and controllers that stand in for a plug-in in the framework's tests.
#pragma once

#include "inspectorframework.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// A dirty record that counts how many of its kind are alive.
struct CCountingRecord : CInspectorController::IDirtyControllerDataInfo {
    explicit CCountingRecord(int id) : m_Id(id) { ++s_Alive; }
    ~CCountingRecord() override { --s_Alive; }
    const char* GetType() const override { return s_Tag; }
    int m_Id;
    static int s_Alive;
    static const char* const s_Tag;
};

// A controller whose rows come from a build function, and which records
// what the dirty queue hands it.
class CTestController : public CInspectorController {
public:
    using BuildFunction = std::function<void(CInspectorView* view, CTestController* controller)>;

    void FillInspectorView() override
    {
        ClearAllData();
        if (m_Build && m_pView)
            m_Build(m_pView, this);
        if (m_pView)
            m_pView->RemoveEmptyGroups();
        ConnectDataElements();
        if (m_pView)
            m_pView->RecomputeLayout();
        ++m_Fills;
    }

    BuildFunction m_Build;
    int m_Fills = 0;
    // Ids of the records of each HandleDirtyController call, in order.
    std::vector<std::vector<int>> m_ControllerDeliveries;
    // (row label or element address, record id or -1) of each HandleDirtyItem call.
    std::vector<std::pair<const CInspectorDataElement*, int>> m_ItemDeliveries;
    // Runs inside HandleDirtyController, after the call is recorded.
    std::function<void()> m_OnDelivery;

protected:
    void HandleDirtyController(const std::vector<IDirtyControllerDataInfo*>& records) override
    {
        std::vector<int> ids;
        for (IDirtyControllerDataInfo* record : records)
            ids.push_back(record->GetType() == CCountingRecord::s_Tag ? static_cast<CCountingRecord*>(record)->m_Id : -1);
        m_ControllerDeliveries.push_back(ids);
        if (m_OnDelivery)
            m_OnDelivery();
    }
    void HandleDirtyItem(sInspectorControllerData* row, IDirtyControllerDataInfo* record) override
    {
        const int id = record ? static_cast<CCountingRecord*>(record)->m_Id : -1;
        m_ItemDeliveries.emplace_back(row->m_pElement, id);
    }
};

// A text element that keeps every value written to it.
class CTestTextElement : public CSimpleDataElement {
public:
    explicit CTestTextElement(std::string value = std::string()) { m_Value = std::move(value); }
    std::vector<std::string> m_Writes;
    int m_Connects = 0;
    void Connect() override
    {
        CSimpleDataElement::Connect();
        ++m_Connects;
    }

protected:
    void InternalValueChanged() override
    {
        CSimpleDataElement::InternalValueChanged();
        m_Writes.push_back(m_Value);
        UpdateData();
    }
};

// A check-state element that keeps every state written to it.
class CTestBoolElement : public CBoolDataElement {
public:
    explicit CTestBoolElement(bool value = false) { m_bValue = value; }
    std::vector<bool> m_Writes;

protected:
    void InternalValueChanged() override
    {
        m_Writes.push_back(m_bValue);
        UpdateData();
    }
};

// A choice element that keeps every key written to it.
class CTestEnumElement : public CEnumDataElement {
public:
    CTestEnumElement(const std::vector<std::pair<std::string, std::string>>& choices, std::string value)
    {
        CreateEnum();
        for (const auto& choice : choices)
            AddEnum(choice.first, choice.second);
        m_Value = std::move(value);
    }
    std::vector<std::string> m_Writes;

protected:
    void InternalValueChanged() override
    {
        CSimpleDataElement::InternalValueChanged();
        m_Writes.push_back(m_Value);
        UpdateData();
    }
};

// Adds element and widget as one row: to the controller, then to the view.
template <class Element, class Widget>
CInspectorView::sInspectorHolder* AddRow(CInspectorView* view, CInspectorController* controller, Element* element,
                                         Widget* widget, const char* label,
                                         CInspectorView::sInspectorElement* parent = nullptr)
{
    controller->AddItem(element, widget, nullptr);
    return view->AddElement(element, widget, label, nullptr, parent);
}

// A row widget holding a whole nested view, sized to the nested content.
class CTestNestedWidget : public QWidget, public CInspectorDataWidget {
public:
    CTestNestedWidget() : m_pView(new CQTInspectorView(this)) {}
    int GetRequiredWidth() override { return -1; }
    int GetRequiredHeight(int width) override
    {
        m_pView->ResizeInspector(width, height());
        return m_pView->GetCurrentContentHeight();
    }
    void ResizeWidget(int width, int height) override
    {
        resize(width, height);
        m_pView->ResizeInspector(width, height);
    }
    void MoveWidget(int x, int y) override
    {
        move(x, y);
        m_pView->move(0, 0);
    }
    CQTInspectorView* m_pView;
};

// The element of a nested row: owns the nested view's controller and fills
// it when connected.
class CTestNestedElement : public CInspectorDataElement {
public:
    CTestNestedElement(CTestNestedWidget* widget, CTestController::BuildFunction build)
        : m_pChild(new CTestController)
    {
        m_pChild->SetView(widget->m_pView);
        m_pChild->m_Build = std::move(build);
    }
    void Connect() override { m_pChild->FillInspectorView(); }
    void UpdateData() override { m_pChild->FillInspectorView(); }
    std::unique_ptr<CTestController> m_pChild;
};
