// The range of the number types a row edits, as a screen reader hears it.
#pragma once

// Bounds of the value types of CSimpleValue (torvo::datamodel::CSimpleValue::eValueType).
class CTorvoNumberBounds {
public:
    // valueType is a number type: integers get their range in minimum and
    // maximum; float and double have none (both left as they are). False
    // for any other type.
    static bool Of(int valueType, double* minimum, double* maximum);
};
