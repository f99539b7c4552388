// CAliasLeafBuilder: follows a port's alias chain to the direct leaf builder of the aliased type.
#include "caliasleafbuilder.h"

#include "torvotypekeys.h"
#include "torvouibuilderregistry.h"

#include <set>

namespace {

// The built-in keys of bool, text and asset-reference values.
const char* const kAliasedKeys[] = {
    torvo::valueeditor::kBoolTypeKey,
    torvo::valueeditor::kTextTypeKey,
    torvo::valueeditor::kAssetRefTypeKey,
};

// The content type that marks an alias; FindAliased keeps unwrapping a type for as long as it
// reports this value.
const int kContentAlias = 2;

bool IsAliasedKey(const std::string& key)
{
    for (const char* aliased : kAliasedKeys) {
        if (key == aliased)
            return true;
    }
    return false;
}

} // namespace

CAliasLeafBuilder::~CAliasLeafBuilder() = default;

void CAliasLeafBuilder::RegisterOnce()
{
    static bool registered = false;
    if (registered)
        return;
    // Set before the registration, so a call arriving while that runs returns at once instead of
    // adding a second builder.
    registered = true;
    TorvoUIBuilderRegistry::GetRegistry().RegisterTypeLeafUIBuilder(new CAliasLeafBuilder);
}

ITorvoAccessorLeafUIBuilder* CAliasLeafBuilder::FindAliased(const torvo::datamodel::UnspecifiedAccessor& target)
{
    if (!target.IsValidContext())
        return nullptr;
    const torvo::datamodel::PortDescriptorAccessor port(target);
    if (!port.IsValid())
        return nullptr;
    torvo::datamodel::TypeAccessor type = port.GetType();
    // A chain that comes back to a type it has seen stops there.
    std::set<std::string> seen;
    while (type.IsValid() && type.GetContentType() == kContentAlias) {
        // With A an alias of B and B an alias of A, the third turn meets A again, the insert fails
        // and the search ends with null.
        if (!seen.insert(type.GetTypeAsString(false)).second)
            return nullptr;
        type = type.GetAliasedType();
        const std::string key = type.GetTypeAsString(false);
        // Tested only after a step along the chain, so a port typed directly with one of the keys
        // never enters the loop and is left to its own builder.
        if (IsAliasedKey(key))
            return TorvoUIBuilderRegistry::GetRegistry().GetAccessorLeafUIBuilder(key);
    }
    return nullptr;
}

bool CAliasLeafBuilder::CanBuildLeafUI(const torvo::datamodel::UnspecifiedAccessor& target)
{
    return FindAliased(target) != nullptr;
}

std::pair<CInspectorDataWidget*, CInspectorDataElement*>
CAliasLeafBuilder::BuildLeafUI(const torvo::datamodel::UnspecifiedAccessor& target)
{
    // Looked up again, so the call does not depend on an earlier CanBuildLeafUI. The builder
    // receives the port itself, not the aliased type.
    if (ITorvoAccessorLeafUIBuilder* builder = FindAliased(target))
        return builder->BuildLeafUI(target);
    return {nullptr, nullptr};
}
