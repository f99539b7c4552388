// ICompoundModifierSink: the guard a compound modifier asks before a change.
#pragma once

#include "datamodelfwd.h"
#include "itemlibraryaccessor.h"
#include "torvo_datamodel_export.h"

namespace torvo {
namespace datamodel {

// The guard a compound modifier asks before every change.
class TORVO_DATAMODEL_EXPORT ICompoundModifierSink {
public:
    virtual ~ICompoundModifierSink();
    // true lets the change go ahead.
    virtual bool CanModifyCompoundCallback() = 0;
    // Told after a refusal, with the permission of the compound's library.
    virtual void CompoundCantBeModified(ItemLibraryAccessor::Permission permission) = 0;
};

} // namespace datamodel
} // namespace torvo
