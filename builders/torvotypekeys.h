// The type keys under which the registry keeps the built-in direct leaf builders.
#pragma once

#include "torvo_valueeditor_export.h"

namespace torvo {
namespace valueeditor {

// Boolean, text and asset-reference values: the one place these keys are written.
TORVO_VALUEEDITOR_EXPORT extern const char* const kBoolTypeKey;
TORVO_VALUEEDITOR_EXPORT extern const char* const kTextTypeKey;
TORVO_VALUEEDITOR_EXPORT extern const char* const kAssetRefTypeKey;

} // namespace valueeditor
} // namespace torvo
