// The host's revision-control helper, offered as the "RevisionControlUIHelper" service.
#pragma once

#include "idbobject.h"
#include "isystem.h"
#include "kelhandle.h"
#include "torvo_assetdb_export.h"

#include <list>
#include <string>

namespace kel4 {

class TORVO_ASSETDB_EXPORT IRevisionControlUIHelper : public pkf::IBase {
public:
    ~IRevisionControlUIHelper() override;
    // The stored object with that identifier; an empty handle when none.
    virtual KELHandle<IDbObject> GetDbObject(const DbObjectId& id) = 0;
    // Whether the listed assets may be edited. interactive: the helper may ask
    // the user (check out, make writable); showMessage: the helper shows
    // message to the user when it refuses.
    virtual bool CanEditAssets(const std::list<KELHandle<IDbObject>>& assets, bool interactive,
                               bool showMessage, const std::string& message)
        = 0;
};

} // namespace kel4
