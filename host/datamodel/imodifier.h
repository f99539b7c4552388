// IModifier: the writer of one plain data value.
#pragma once

#include "datamodelfwd.h"
#include "torvo_datamodel_export.h"

namespace torvo {
namespace datamodel {

// Writes one plain data value; owned by whoever asked for it.
class TORVO_DATAMODEL_EXPORT IModifier {
public:
    virtual ~IModifier();
    // Writes value as one undoable command with manager (applied at once,
    // without undo, for a null manager). A value of another type than the
    // data value's, or an invalid one, is refused (false, nothing written),
    // as is any write once the data value is gone. Plain data values are in
    // no compound: no guard is asked and no notification is sent.
    virtual bool WriteValue(const CSimpleValue& value, pkf::fwk::ICommandManager* manager) = 0;
};

} // namespace datamodel
} // namespace torvo
