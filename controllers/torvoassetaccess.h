// The stored asset behind a compound, through the host's revision-control helper.
#pragma once

#include "ivalueasset.h"
#include "kelhandle.h"

namespace kel4 {
class IRevisionControlUIHelper;
}
namespace torvo {
namespace datamodel {
class FunctionAccessor;
}
namespace valueeditor {

// The helper the host offers as its "RevisionControlUIHelper" service, or null.
kel4::IRevisionControlUIHelper* RevisionControlHelper();
// The stored asset holding function (a compound) as helper knows it; an empty
// handle without a helper, a valid function or a stored asset.
kel4::KELHandle<kel4::IValueAsset> FunctionAsset(kel4::IRevisionControlUIHelper* helper,
                                                 const datamodel::FunctionAccessor& function);

} // namespace valueeditor
} // namespace torvo
