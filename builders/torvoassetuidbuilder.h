// Leaf builder of asset references: a UID picker over the graph items of one item type.
#pragma once

#include "torvo_valueeditor_export.h"

#include "itorvoaccessorleafuibuilder.h"

class TORVO_VALUEEDITOR_EXPORT TorvoAssetUIDBuilder : public ITorvoAccessorLeafUIBuilder {
public:
    // typeFilter: the graph item type the pickers list; not owned.
    explicit TorvoAssetUIDBuilder(const char* typeFilter);
    ~TorvoAssetUIDBuilder() override;

    // Always yes.
    bool CanBuildLeafUI(const torvo::datamodel::UnspecifiedAccessor& target) override;
    // A port: CTorvoAssetUIDElement; a data value: CGenericAssetUIDElement;
    // both with the type filter and a UIDWidget, owned by the caller.
    std::pair<CInspectorDataWidget*, CInspectorDataElement*>
    BuildLeafUI(const torvo::datamodel::UnspecifiedAccessor& target) override;

    const char* GetTypeFilter() const { return m_typeFilter; }

private:
    const char* m_typeFilter;
};
