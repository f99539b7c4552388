// The stored asset behind a compound: the helper service and the lookup by the compound's identifier.
#include "torvoassetaccess.h"

#include "dbobjectid.h"
#include "irevisioncontroluihelper.h"
#include "isystem.h"
#include "itemidunlock.h"
#include "torvodatamodel.h"

#include <string>

namespace torvo {
namespace valueeditor {

namespace {
// Leads from a compound to its stored asset in two steps: the host's system gives the helper
// service, then the compound's item identifier gives the key that the helper looks up. Either step
// can come back empty, so callers test both results.
const char* const kRevisionControlService = "RevisionControlUIHelper";
}

kel4::IRevisionControlUIHelper* RevisionControlHelper()
{
    pkf::ISystem* system = pkfGetSystem();
    // A service of another type ends as null too, because the cast checks the real type.
    return system ? dynamic_cast<kel4::IRevisionControlUIHelper*>(system->GetService(kRevisionControlService))
                  : nullptr;
}

kel4::KELHandle<kel4::IValueAsset> FunctionAsset(kel4::IRevisionControlUIHelper* helper,
                                                 const datamodel::FunctionAccessor& function)
{
    if (!helper || !function.IsValid())
        return kel4::KELHandle<kel4::IValueAsset>();
    const std::string uid = datamodel::ItemIDUnlock::GetItemIDUID(function.GetItem().GetItemID());
    // An identifier that isn't a UID stops here and never reaches the helper.
    if (!kel4::DbObjectId::IsUID(uid))
        return kel4::KELHandle<kel4::IValueAsset>();
    return kel4::KELHandle<kel4::IValueAsset>(helper->GetDbObject(kel4::DbObjectId(uid)));
}

} // namespace valueeditor
} // namespace torvo
