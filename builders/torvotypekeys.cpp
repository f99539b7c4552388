// The built-in type keys.
#include "torvotypekeys.h"

namespace torvo {
namespace valueeditor {

const char* const kBoolTypeKey = "DEA427F9-9A87-461F-957F-D59BF41DA64F";
const char* const kTextTypeKey = "D79A2CDE-75C8-4E46-BC76-9D91A0FB46C7";
const char* const kAssetRefTypeKey = "4AC5DAF5-9C58-4E53-8EF3-DCF92F22ABF5";

} // namespace valueeditor
} // namespace torvo
