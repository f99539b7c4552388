// CInspectorElementCall: a call depth per element and the deletion it defers.
#include "cinspectorelementcall.h"

#include "cinspectordataelement.h"

CInspectorElementCall::CInspectorElementCall(CInspectorDataElement* element)
    : m_pElement(element)
{
    if (m_pElement)
        ++m_pElement->m_CallDepth;
}

CInspectorElementCall::~CInspectorElementCall()
{
    if (!m_pElement)
        return;
    if (--m_pElement->m_CallDepth == 0 && m_pElement->m_bDropped)
        delete m_pElement;
}

void CInspectorElementCall::DeleteElement(CInspectorDataElement* element)
{
    if (!element)
        return;
    if (element->m_CallDepth == 0) {
        delete element;
        return;
    }
    // The element's code is still on the stack: it only loses its row.
    element->m_bDropped = true;
    element->SetController(nullptr);
    element->SetDataControl(nullptr);
}

bool CInspectorElementCall::IsDropped(const CInspectorDataElement* element)
{
    return element && element->m_bDropped;
}
