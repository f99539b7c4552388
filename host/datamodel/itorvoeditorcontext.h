// ITorvoEditorContext: the host editor context, opaque to the data model.
#pragma once

#include "torvo_datamodel_export.h"

namespace torvo {

// The host's editor context: opaque to the data model and the inspector.
class TORVO_DATAMODEL_EXPORT ITorvoEditorContext {
public:
    virtual ~ITorvoEditorContext();
    // A new copy owned by the caller.
    virtual ITorvoEditorContext* Clone() const = 0;
};

} // namespace torvo
