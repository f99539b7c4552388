// Base of the model side of an inspector row.
#pragma once

#include "torvo_inspector_export.h"

class CInspectorController;
class CInspectorDataWidget;

class TORVO_INSPECTOR_EXPORT CInspectorDataElement {
public:
    enum eEndEditCause { eEndEditAccept, eEndEditCancel, eEndEditFocusOut };

    CInspectorDataElement();
    CInspectorDataElement(const CInspectorDataElement& other);
    CInspectorDataElement& operator=(const CInspectorDataElement& other);
    virtual ~CInspectorDataElement();

    virtual const char* GetType();
    // The widget this element exchanges values with (not owned).
    virtual void SetDataControl(CInspectorDataWidget* widget);
    // The widget reports an edit: unless muted or read-only, the element takes
    // the widget's value and runs InternalValueChanged.
    virtual void OnCtrlValueChange(CInspectorDataWidget* widget);
    virtual void OnEndEditing(CInspectorDataWidget* widget, eEndEditCause cause);
    // While muted, edits reported by the widget are ignored.
    virtual void Mute();
    virtual void Unmute();
    // Reads the value from the model (subclasses); the base does nothing.
    virtual void Connect();
    virtual void Disconnect();
    // Passes the element's state (value, read-only) to the widget.
    virtual void UpdateData();
    virtual bool IsReadOnly();
    virtual void SetReadOnly(bool readOnly);
    // The value stands for several that differ (a selection); passed on to
    // the widget with the next UpdateData.
    void SetMixed(bool mixed) { m_bMixed = mixed; }
    bool IsMixed() const { return m_bMixed; }

protected:
    // The element's value changed through its widget; subclasses write it.
    virtual void InternalValueChanged();

public:
    bool IsMuted() const { return m_MuteCount > 0; }
    // The controller that recorded this element (AddItem); not owned.
    CInspectorController* GetController() const { return m_pController; }
    void SetController(CInspectorController* controller) { m_pController = controller; }
    CInspectorDataWidget* GetDataControl() const { return m_pWidget; }

private:
    friend class CInspectorElementCall;
    CInspectorController* m_pController = nullptr;
    CInspectorDataWidget* m_pWidget = nullptr;
    int m_MuteCount = 0;
    bool m_bReadOnly = false;
    bool m_bMixed = false;
    // Calls running on this element, and whether its row went meanwhile
    // (CInspectorElementCall). Never copied.
    int m_CallDepth = 0;
    bool m_bDropped = false;
};
