// An element whose value is a check state.
#pragma once

#include "cinspectordataelement.h"
#include "torvo_inspector_export.h"

class TORVO_INSPECTOR_EXPORT CBoolDataElement : public CInspectorDataElement {
public:
    CBoolDataElement();
    CBoolDataElement(const CBoolDataElement& other);
    CBoolDataElement& operator=(const CBoolDataElement& other);
    ~CBoolDataElement() override;

    const char* GetType() override;
    // Unless muted or read-only: takes the check state of the widget (a
    // CQTSimpleBoolWidget), then OnCtrlValueChange(). A refused edit leaves
    // the element's state as it was (there is no pending copy to fall back on).
    void OnCtrlValueChange(CInspectorDataWidget* widget) override;

    // Unless muted or read-only: InternalValueChanged().
    virtual void OnCtrlValueChange();
    virtual bool GetValue();
    virtual void SetValue(bool value);

protected:
    bool m_bValue = false;
};
