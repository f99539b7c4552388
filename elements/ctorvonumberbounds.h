// The range of the number types a row edits, as a screen reader hears it.
#pragma once

// Bounds of the value types of CSimpleValue (torvo::datamodel::CSimpleValue::eValueType).
class CTorvoNumberBounds {
public:
    // valueType is a number type: minimum and maximum receive the range the
    // type can hold (integers their range, float and double their finite
    // values, -max() to max()). False for any other type.
    static bool Of(int valueType, double* minimum, double* maximum);
};
