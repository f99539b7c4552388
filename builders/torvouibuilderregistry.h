// The registry of UI builders: accessor, node, type leaf and direct type leaf builders.
#pragma once

#include "torvo_valueeditor_export.h"

#include "torvodatamodel.h"

#include <map>
#include <string>
#include <vector>

class ITorvoAccessorLeafUIBuilder;
class ITorvoAccessorUIBuilder;

struct TORVO_VALUEEDITOR_EXPORT TorvoUIBuilderRegistry {
    // The single instance, built with the default registrations on first use.
    static TorvoUIBuilderRegistry& GetRegistry();

    // Each register call hands the builder to the registry, which deletes it.
    void RegisterAccessorUIBuilder(ITorvoAccessorUIBuilder* builder);
    void RegisterAccessorUIBuilderForNode(ITorvoAccessorUIBuilder* builder);
    void RegisterTypeLeafUIBuilder(ITorvoAccessorLeafUIBuilder* builder);
    // Replaces (and deletes) a builder stored under the same key.
    void RegisterDirectTypeLeafUIBuilder(ITorvoAccessorLeafUIBuilder* builder, std::string typeKey);
    // Unregistered builders go back to the caller, not deleted.
    void UnregisterAccessorUIBuilder(ITorvoAccessorUIBuilder* builder);
    void UnregisterDirectTypeLeafUIBuilder(std::string typeKey);

    ITorvoAccessorUIBuilder* GetAccessorUIBuilder(const torvo::datamodel::UnspecifiedAccessor& target);
    ITorvoAccessorUIBuilder* GetAccessorUIBuilderForNode(const torvo::datamodel::UnspecifiedAccessor& target);
    ITorvoAccessorLeafUIBuilder* GetAccessorLeafUIBuilder(const torvo::datamodel::UnspecifiedAccessor& target);
    ITorvoAccessorLeafUIBuilder* GetAccessorLeafUIBuilder(std::string typeKey);

    // Deletes every stored builder: accessor builders, node builders, type
    // leaf builders, then direct leaf builders in key order.
    ~TorvoUIBuilderRegistry();

    TorvoUIBuilderRegistry(const TorvoUIBuilderRegistry&) = delete;
    TorvoUIBuilderRegistry& operator=(const TorvoUIBuilderRegistry&) = delete;

protected:
    TorvoUIBuilderRegistry();

private:
    // builder is stored as a type leaf builder or under some key.
    bool HoldsLeafBuilder(const ITorvoAccessorLeafUIBuilder* builder) const;

    std::vector<ITorvoAccessorUIBuilder*> m_accessorBuilders;
    std::vector<ITorvoAccessorUIBuilder*> m_nodeBuilders;
    std::vector<ITorvoAccessorLeafUIBuilder*> m_typeLeafBuilders;
    std::map<std::string, ITorvoAccessorLeafUIBuilder*> m_directTypeLeafBuilders;
};
