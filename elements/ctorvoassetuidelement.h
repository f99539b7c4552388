// UID element of a port whose choices are "None" and the graph items of one item type.
#pragma once

#include "torvo_valueeditor_export.h"

#include "uidelement.h"

class TORVO_VALUEEDITOR_EXPORT CTorvoAssetUIDElement : public UIDElement {
public:
    // typeFilter: the graph item type to list (a TorvoType name); not owned,
    // must outlive the element.
    explicit CTorvoAssetUIDElement(const char* typeFilter);
    CTorvoAssetUIDElement(const CTorvoAssetUIDElement& other);
    CTorvoAssetUIDElement& operator=(const CTorvoAssetUIDElement& other);
    ~CTorvoAssetUIDElement() override;

    // Value text, then "None" and the items of the port type's library.
    void Connect() override;

    const char* GetTypeFilter() const { return m_typeFilter; }

private:
    const char* m_typeFilter;
};
