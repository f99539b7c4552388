// The binding of a row to its one target: the element's own port or data value.
#pragma once

#include "torvo_valueeditor_export.h"

#include "itorvorowbinding.h"

class TORVO_VALUEEDITOR_EXPORT CTorvoTargetBinding : public ITorvoRowBinding {
public:
    // The one instance; it holds no state.
    static CTorvoTargetBinding& Get();

    // Every row: one item, never mixed, overridden when its port is.
    bool Binds(const CInspectorDataElement* element) const override;
    bool IsMixed(const CInspectorDataElement* element) const override;
    std::vector<std::string> GetMixedValues(const CInspectorDataElement* element) const override;
    int GetItemCount(const CInspectorDataElement* element) const override;
    int GetOverrideCount(CInspectorDataElement* element) const override;
    std::string GetItemsLabel() const override;
    // Runs write once.
    bool WriteRow(CInspectorDataElement* element, CItemLibraryBaseElement& binding,
                  const std::function<bool()>& write, const char* verb) override;
    // Runs check once.
    bool CheckRow(CInspectorDataElement* element, CItemLibraryBaseElement& binding,
                  const std::function<bool()>& check) override;
    // The element's UpdateData.
    void RefreshRow(CInspectorDataElement* element) override;
};
