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
    // Takes the check state of the widget (a CQTSimpleBoolWidget), then
    // OnCtrlValueChange().
    void OnCtrlValueChange(CInspectorDataWidget* widget) override;

    // Unless muted or read-only: InternalValueChanged().
    virtual void OnCtrlValueChange();
    virtual bool GetValue();
    virtual void SetValue(bool value);

protected:
    bool m_bValue = false;
};
