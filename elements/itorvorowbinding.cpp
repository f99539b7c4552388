// ITorvoRowBinding: finding the binding of a row.
#include "itorvorowbinding.h"

#include "cinspectorcontroller.h"
#include "cinspectordataelement.h"
#include "ctorvotargetbinding.h"

ITorvoRowBinding::~ITorvoRowBinding() = default;

ITorvoRowBinding& ITorvoRowBinding::For(CInspectorDataElement* element)
{
    // A null element, no controller and a controller that is not a binding all give null here,
    // which leads to the single-target binding.
    auto* binding = element ? dynamic_cast<ITorvoRowBinding*>(element->GetController()) : nullptr;
    if (binding && binding->Binds(element))
        return *binding;
    return CTorvoTargetBinding::Get();
}
