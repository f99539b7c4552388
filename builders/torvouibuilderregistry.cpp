// TorvoUIBuilderRegistry: the four builder collections, their lookups and the default registrations.
#include "torvouibuilderregistry.h"

#include "itorvoaccessorleafuibuilder.h"
#include "itorvoaccessoruibuilder.h"
#include "torvoassetuidbuilder.h"
#include "torvoboolbuilder.h"
#include "torvodatabuilder.h"
#include "torvoenumbuilder.h"
#include "torvonodebuilder.h"
#include "torvoportbuilder.h"
#include "torvosetgetdatanodebuilder.h"
#include "torvotextbuilder.h"
#include "torvotypekeys.h"

#include <algorithm>
#include <set>

namespace {

using torvo::valueeditor::kAssetRefTypeKey;
using torvo::valueeditor::kBoolTypeKey;
using torvo::valueeditor::kTextTypeKey;

// One stored builder pointer; object is the address of the whole builder,
// taken while every builder is still alive.
struct OwnedBuilder {
    const void* object;
    ITorvoAccessorUIBuilder* accessorBuilder;
    ITorvoAccessorLeafUIBuilder* leafBuilder;
};

// The first builder, in registration order, that accepts target.
ITorvoAccessorUIBuilder* FirstThatCanBuild(const std::vector<ITorvoAccessorUIBuilder*>& builders,
                                           const torvo::datamodel::UnspecifiedAccessor& target)
{
    for (ITorvoAccessorUIBuilder* builder : builders) {
        if (builder->CanBuildUI(target))
            return builder;
    }
    return nullptr;
}

} // namespace

TorvoUIBuilderRegistry& TorvoUIBuilderRegistry::GetRegistry()
{
    // Built on first use, destroyed (with every builder it owns) when the
    // library is unloaded.
    static TorvoUIBuilderRegistry registry;
    return registry;
}

TorvoUIBuilderRegistry::TorvoUIBuilderRegistry()
{
    // The plug-in's own builders, in the order every lookup relies on: they
    // come before anything a host or another plug-in registers.
    RegisterAccessorUIBuilder(new TorvoNodeBuilder);
    RegisterAccessorUIBuilder(new TorvoPortBuilder);
    RegisterAccessorUIBuilder(new TorvoDataBuilder);
    RegisterAccessorUIBuilderForNode(new TorvoSetGetDataNodeBuilder);
    RegisterDirectTypeLeafUIBuilder(new TorvoBoolBuilder, kBoolTypeKey);
    RegisterDirectTypeLeafUIBuilder(new TorvoTextBuilder, kTextTypeKey);
    RegisterDirectTypeLeafUIBuilder(new TorvoAssetUIDBuilder(torvo::datamodel::TorvoType::gCompound),
                                    kAssetRefTypeKey);
    RegisterTypeLeafUIBuilder(new TorvoEnumBuilder);
}

TorvoUIBuilderRegistry::~TorvoUIBuilderRegistry()
{
    // A builder registered twice (or in two collections) is deleted once.
    std::vector<OwnedBuilder> owned;
    for (ITorvoAccessorUIBuilder* builder : m_accessorBuilders)
        owned.push_back({dynamic_cast<const void*>(builder), builder, nullptr});
    for (ITorvoAccessorUIBuilder* builder : m_nodeBuilders)
        owned.push_back({dynamic_cast<const void*>(builder), builder, nullptr});
    for (ITorvoAccessorLeafUIBuilder* builder : m_typeLeafBuilders)
        owned.push_back({dynamic_cast<const void*>(builder), nullptr, builder});
    // std::map iterates in ascending key order.
    for (auto& entry : m_directTypeLeafBuilders)
        owned.push_back({dynamic_cast<const void*>(entry.second), nullptr, entry.second});

    std::set<const void*> deleted;
    for (const OwnedBuilder& builder : owned) {
        if (!deleted.insert(builder.object).second)
            continue;
        if (builder.accessorBuilder)
            delete builder.accessorBuilder;
        else
            delete builder.leafBuilder;
    }
    m_accessorBuilders.clear();
    m_nodeBuilders.clear();
    m_typeLeafBuilders.clear();
    m_directTypeLeafBuilders.clear();
}

void TorvoUIBuilderRegistry::RegisterAccessorUIBuilder(ITorvoAccessorUIBuilder* builder)
{
    if (builder)
        m_accessorBuilders.push_back(builder);
}

void TorvoUIBuilderRegistry::RegisterAccessorUIBuilderForNode(ITorvoAccessorUIBuilder* builder)
{
    if (builder)
        m_nodeBuilders.push_back(builder);
}

void TorvoUIBuilderRegistry::RegisterTypeLeafUIBuilder(ITorvoAccessorLeafUIBuilder* builder)
{
    if (builder)
        m_typeLeafBuilders.push_back(builder);
}

void TorvoUIBuilderRegistry::RegisterDirectTypeLeafUIBuilder(ITorvoAccessorLeafUIBuilder* builder,
                                                             std::string typeKey)
{
    if (!builder)
        return;
    auto it = m_directTypeLeafBuilders.find(typeKey);
    if (it == m_directTypeLeafBuilders.end()) {
        m_directTypeLeafBuilders.emplace(std::move(typeKey), builder);
        return;
    }
    // Registering the same builder again under its own key keeps it.
    if (it->second == builder)
        return;
    ITorvoAccessorLeafUIBuilder* previous = it->second;
    it->second = builder;
    // The replaced builder goes at once, unless it is still held elsewhere
    // (then it is deleted with the registry).
    if (!HoldsLeafBuilder(previous))
        delete previous;
}

bool TorvoUIBuilderRegistry::HoldsLeafBuilder(const ITorvoAccessorLeafUIBuilder* builder) const
{
    if (std::find(m_typeLeafBuilders.begin(), m_typeLeafBuilders.end(), builder) != m_typeLeafBuilders.end())
        return true;
    for (const auto& entry : m_directTypeLeafBuilders) {
        if (entry.second == builder)
            return true;
    }
    return false;
}

void TorvoUIBuilderRegistry::UnregisterAccessorUIBuilder(ITorvoAccessorUIBuilder* builder)
{
    auto it = std::find(m_accessorBuilders.begin(), m_accessorBuilders.end(), builder);
    if (it != m_accessorBuilders.end())
        m_accessorBuilders.erase(it);
}

void TorvoUIBuilderRegistry::UnregisterDirectTypeLeafUIBuilder(std::string typeKey)
{
    m_directTypeLeafBuilders.erase(typeKey);
}

ITorvoAccessorUIBuilder* TorvoUIBuilderRegistry::GetAccessorUIBuilder(const torvo::datamodel::UnspecifiedAccessor& target)
{
    return FirstThatCanBuild(m_accessorBuilders, target);
}

ITorvoAccessorUIBuilder*
TorvoUIBuilderRegistry::GetAccessorUIBuilderForNode(const torvo::datamodel::UnspecifiedAccessor& target)
{
    return FirstThatCanBuild(m_nodeBuilders, target);
}

ITorvoAccessorLeafUIBuilder*
TorvoUIBuilderRegistry::GetAccessorLeafUIBuilder(const torvo::datamodel::UnspecifiedAccessor& target)
{
    for (ITorvoAccessorLeafUIBuilder* builder : m_typeLeafBuilders) {
        if (builder->CanBuildLeafUI(target))
            return builder;
    }
    return nullptr;
}

ITorvoAccessorLeafUIBuilder* TorvoUIBuilderRegistry::GetAccessorLeafUIBuilder(std::string typeKey)
{
    auto it = m_directTypeLeafBuilders.find(typeKey);
    return it == m_directTypeLeafBuilders.end() ? nullptr : it->second;
}
