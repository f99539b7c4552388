// TorvoType: the names of the graph item types.
#pragma once

#include "datamodelfwd.h"
#include "torvo_datamodel_export.h"

namespace torvo {
namespace datamodel {

// Names of the graph item types listed by tables of contents.
struct TORVO_DATAMODEL_EXPORT TorvoType {
    static const char* const gCompound; // "Compound"
    static const char* const gType;     // "Type"
    static const char* const gValue;    // "Value"
};

} // namespace datamodel
} // namespace torvo
