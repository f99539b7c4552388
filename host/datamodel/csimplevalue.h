// CSimpleValue: one typed leaf value and its strict text form.
#pragma once

#include "datamodelfwd.h"
#include "torvo_datamodel_export.h"

#include <cstdint>
#include <string>

namespace torvo {
namespace datamodel {

// CSimpleValue: one leaf value.
//
// Value types (GetType):
//   0 none (invalid)   1 bool     2 int8     3 uint8    4 int16   5 int32
//   6 uint16           7 uint32   8 int64    9 uint64  10 float  11 double
//  12 string (UTF-8)
//
// Text form (GetStringRepresentation, SetFromStringRepresentation):
//   bool        "true" / "false" (parse accepts exactly these two)
//   integers    decimal, optional leading "-" for signed types ("-0" is 0);
//               no "+", no spaces, no hexadecimal, no exponent; the number
//               must lie in the type's range
//   float/double  C locale, shortest text that reads back to the same number
//               (of the fixed and exponent forms the shorter: "0.1", "1e+05",
//               "-0"); parse accepts decimal and exponent forms ("1E5", ".5");
//               nan, inf, values outside the type's finite range and values so
//               small they would round to zero are refused (a double is 0 or
//               of magnitude 4.9e-324 to 1.7976931348623157e308, a float 0 or
//               1.4e-45 to 3.4028235e38; graph files follow the same rule)
//   string      the text itself; any valid UTF-8, empty included
// A parse that fails leaves the value invalid (type 0). Parsing never depends
// on the process locale.
class TORVO_DATAMODEL_EXPORT CSimpleValue {
public:
    enum eValueType {
        eNone = 0,
        eBool = 1,
        eInt8 = 2,
        eUInt8 = 3,
        eInt16 = 4,
        eInt32 = 5,
        eUInt16 = 6,
        eUInt32 = 7,
        eInt64 = 8,
        eUInt64 = 9,
        eFloat = 10,
        eDouble = 11,
        eString = 12,
        eLastType = eString
    };

    CSimpleValue();
    CSimpleValue(const CSimpleValue& other);
    CSimpleValue(CSimpleValue&& other) noexcept;
    CSimpleValue& operator=(const CSimpleValue& other);
    CSimpleValue& operator=(CSimpleValue&& other) noexcept;
    ~CSimpleValue();

    bool IsValid() const;
    int GetType() const;
    void Invalidate();

    void SetBoolValue(bool value);
    void SetInt8Value(std::int8_t value);
    void SetUInt8Value(std::uint8_t value);
    void SetInt16Value(std::int16_t value);
    void SetInt32Value(std::int32_t value);
    void SetUInt16Value(std::uint16_t value);
    void SetUInt32Value(std::uint32_t value);
    void SetInt64Value(std::int64_t value);
    void SetUInt64Value(std::uint64_t value);
    // nan and infinities have no text form and are kept out of the graph:
    // they leave the value invalid, as does text that is not valid UTF-8.
    void SetFloatValue(float value);
    void SetDoubleValue(double value);
    void SetStringValue(const std::string& value);

    // Getters answer the value when it is of that exact type, otherwise 0,
    // false or an empty string; the WithDefault forms answer the default then.
    bool GetBoolValue() const;
    bool GetBoolValueWithDefault(bool defaultValue) const;
    std::int32_t GetInt32Value() const;
    std::int32_t GetInt32ValueWithDefault(std::int32_t defaultValue) const;
    std::uint8_t GetUInt8Value() const;
    std::int64_t GetInt64Value() const;
    std::uint64_t GetUInt64Value() const;
    double GetDoubleValue() const; // float and double
    std::string GetStringValue() const;

    // precision -1: the text form above; 0 to 100: float and double in fixed
    // notation with that many decimals (other types ignore it). Type 0 gives "".
    std::string GetStringRepresentation(int precision) const;
    // Parses text strictly as a value of type; on failure the value becomes
    // invalid and false is answered.
    bool SetFromStringRepresentation(const std::string& text, int type);

    static const char* GetTypeName(int type); // "bool", "int32", ...; "" for unknown
    static int GetTypeFromName(const std::string& name); // 0 for unknown

    // Same type and same value; 0 and -0 differ.
    bool operator==(const CSimpleValue& other) const;
    bool operator!=(const CSimpleValue& other) const { return !(*this == other); }

private:
    // Invalidate, then store value as type; SetReal keeps nan and infinities out.
    void SetSigned(int type, std::int64_t value);
    void SetUnsigned(int type, std::uint64_t value);
    void SetReal(int type, double value);

    // Sixteen bytes: a graph holds one or two of these per leaf port. The
    // text of a string lives on the heap, owned by the value.
    int m_type = eNone;
    union {
        std::int64_t m_int = 0;
        std::uint64_t m_uint;
        double m_real;
        std::string* m_text;
    };
};

} // namespace datamodel
} // namespace torvo
