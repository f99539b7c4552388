// CTorvoNumberBounds: the range of each number value type.
#include "ctorvonumberbounds.h"

#include "csimplevalue.h"

#include <cstdint>
#include <limits>

namespace {

// Gives the smallest and largest value of a number type as doubles. CTorvoNumberBounds::Of picks
// the C++ type for a value type, then Range handles integers and Finite handles floating point.
template <typename T>
bool Range(double* minimum, double* maximum)
{
    *minimum = static_cast<double>(std::numeric_limits<T>::min());
    *maximum = static_cast<double>(std::numeric_limits<T>::max());
    return true;
}

// Floating-point types hold every finite value from -max() to max().
template <typename T>
bool Finite(double* minimum, double* maximum)
{
    *minimum = -static_cast<double>(std::numeric_limits<T>::max());
    *maximum = static_cast<double>(std::numeric_limits<T>::max());
    return true;
}

} // namespace

bool CTorvoNumberBounds::Of(int valueType, double* minimum, double* maximum)
{
    using torvo::datamodel::CSimpleValue;
    switch (valueType) {
    case CSimpleValue::eInt8:
        return Range<std::int8_t>(minimum, maximum);
    case CSimpleValue::eUInt8:
        return Range<std::uint8_t>(minimum, maximum);
    case CSimpleValue::eInt16:
        return Range<std::int16_t>(minimum, maximum);
    case CSimpleValue::eUInt16:
        return Range<std::uint16_t>(minimum, maximum);
    case CSimpleValue::eInt32:
        return Range<std::int32_t>(minimum, maximum);
    case CSimpleValue::eUInt32:
        return Range<std::uint32_t>(minimum, maximum);
    case CSimpleValue::eInt64:
        // A double cannot hold every 64-bit integer, so the int64 maximum 9223372036854775807 is
        // rounded up to 9223372036854775808.
        return Range<std::int64_t>(minimum, maximum);
    case CSimpleValue::eUInt64:
        return Range<std::uint64_t>(minimum, maximum);
    case CSimpleValue::eFloat:
        // Range would not fit here, as numeric_limits<float>::min() is the smallest positive
        // normal number, not the lowest value.
        return Finite<float>(minimum, maximum);
    case CSimpleValue::eDouble:
        return Finite<double>(minimum, maximum);
    default:
        // Both outputs stay untouched for other types, so the caller must test the result before
        // reading them.
        return false;
    }
}
