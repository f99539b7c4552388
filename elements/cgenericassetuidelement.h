// UID element of a plain data value whose choices are "None" and the graph items of one item type.
#pragma once

#include "torvo_valueeditor_export.h"

#include "uidgenericelement.h"

class TORVO_VALUEEDITOR_EXPORT CGenericAssetUIDElement : public UIDGenericElement {
public:
    // typeFilter: not owned, must outlive the element.
    explicit CGenericAssetUIDElement(const char* typeFilter);
    CGenericAssetUIDElement(const CGenericAssetUIDElement& other);
    CGenericAssetUIDElement& operator=(const CGenericAssetUIDElement& other);
    ~CGenericAssetUIDElement() override;

    // Value text, then "None" and the items of the library in which the
    // value's data type is defined.
    void Connect() override;

    const char* GetTypeFilter() const { return m_typeFilter; }

private:
    const char* m_typeFilter;
};
