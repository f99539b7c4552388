// A type leaf builder for ports typed with an alias of bool, text or asset reference.
#pragma once

#include "itorvoaccessorleafuibuilder.h"

#include <string>

// Ports find their direct leaf builder by their own type key, so a port of
// an alias of bool would get a value field holding "false". This builder,
// registered by the host after the plug-in's defaults, follows the port's
// alias chain to the boolean, text or asset-reference key and lets the
// builder registered under that key make the row: the port looks like its
// aliased type, as plain data values already do.
class CAliasLeafBuilder : public ITorvoAccessorLeafUIBuilder {
public:
    ~CAliasLeafBuilder() override;

    // Registers one instance with the plug-in's registry (the first call only).
    static void RegisterOnce();

    bool CanBuildLeafUI(const torvo::datamodel::UnspecifiedAccessor& target) override;
    std::pair<CInspectorDataWidget*, CInspectorDataElement*>
    BuildLeafUI(const torvo::datamodel::UnspecifiedAccessor& target) override;

private:
    // The direct leaf builder at the end of the target port's alias chain,
    // or null (not a port, not an alias, or an alias of another type).
    static ITorvoAccessorLeafUIBuilder* FindAliased(const torvo::datamodel::UnspecifiedAccessor& target);
};
