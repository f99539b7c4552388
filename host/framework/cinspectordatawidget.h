// Base of the control side of an inspector row.
#pragma once

#include "torvo_inspector_export.h"

#include <string>

class CInspectorDataElement;
class QWidget;

class TORVO_INSPECTOR_EXPORT CInspectorDataWidget {
public:
    // What UpdateData passes on: the element's state.
    struct TORVO_INSPECTOR_EXPORT sValueChangeInfo {
        bool m_bReadOnly = false;
        // The value stands for several that differ (a check box shows it partly checked).
        bool m_bMixed = false;
    };
    // A change of the element's structure (its choices, for instance).
    struct TORVO_INSPECTOR_EXPORT sTopoChangeInfo {
        int m_Reserved = 0;
    };

    CInspectorDataWidget();
    CInspectorDataWidget(const CInspectorDataWidget& other);
    CInspectorDataWidget& operator=(const CInspectorDataWidget& other);
    virtual ~CInspectorDataWidget();

    // The element this widget shows (not owned).
    virtual void SetDataElement(CInspectorDataElement* element);
    // Reads the element's value and state into the control.
    virtual void InitFromElement();
    virtual const char* GetType();
    // Starts keyboard editing (opens the editor or the list, toggles a box).
    virtual void StartEditing();
    virtual void OnValueChange(sValueChangeInfo* info);
    // The element did not take the entry this widget reported; reason says
    // why ("not a number"), empty when not known. The base ignores it.
    virtual void OnEntryRefused(const std::string& reason);
    virtual void OnTopoChange(sTopoChangeInfo* info);
    // Takes text as the user's entry and confirms it, as typing it into the
    // row and pressing Enter would (a check box takes "true" or "false", a
    // choice one of its keys). False when this widget takes no such entry or
    // could not take this one; a refused value still counts as entered.
    virtual bool EnterValue(const std::string& text);
    // -1: fill the value column. A widget whose horizontal size policy
    // expands gets at least this width and fills the column.
    virtual int GetRequiredWidth();
    virtual int GetRequiredHeight(int width);
    virtual void ResizeWidget(int width, int height);
    virtual void MoveWidget(int x, int y);
    virtual void Show();
    virtual void Hide();

    CInspectorDataElement* GetDataElement() const { return m_pElement; }
    // The Qt side of this widget, or null. Found once by a cross cast, then kept.
    QWidget* GetQWidget();

private:
    CInspectorDataElement* m_pElement = nullptr;
    // Not copied: a copy has a Qt side of its own.
    QWidget* m_pQWidget = nullptr;
};
