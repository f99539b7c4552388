// Keeps a row's element alive while a call into it runs, whatever that call refreshes.
#pragma once

#include "torvo_inspector_export.h"

class CInspectorDataElement;

// An element's write reaches the model, whose notifications may refill any
// inspector at once, the one that holds the writing row included. While one
// of these lives on an element, deleting that element's row only detaches
// the element (no controller, no widget); the element is deleted when the
// last call on it ends. Calls may nest. GUI thread only.
class TORVO_INSPECTOR_EXPORT CInspectorElementCall {
public:
    explicit CInspectorElementCall(CInspectorDataElement* element);
    ~CInspectorElementCall();

    // Deletes element now, or, while a call on it runs, when the last one ends.
    static void DeleteElement(CInspectorDataElement* element);
    // True when the element's row was deleted during the call.
    static bool IsDropped(const CInspectorDataElement* element);

    CInspectorElementCall(const CInspectorElementCall&) = delete;
    CInspectorElementCall& operator=(const CInspectorElementCall&) = delete;

private:
    CInspectorDataElement* m_pElement;
};
