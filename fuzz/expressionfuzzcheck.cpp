// Reference rules for typed entries, used by the expression fuzzer and its replay test.
#include "expressionfuzzcheck.h"

#include "fuzzprintable.h"

#include "ctorvovalueentry.h"

#include <cstdio>
#include <cstdlib>
#include <string>

using torvo::datamodel::CSimpleValue;

namespace torvofuzz {
namespace {

// The order and the count are part of the input format: the first byte picks an entry by position
// and the modulo 10 below must match the number of entries, so a reordering changes what a stored
// input tests.
const int kTypes[] = {CSimpleValue::eInt8,  CSimpleValue::eUInt8,  CSimpleValue::eInt16, CSimpleValue::eUInt16,
                      CSimpleValue::eInt32, CSimpleValue::eUInt32, CSimpleValue::eInt64, CSimpleValue::eUInt64,
                      CSimpleValue::eFloat, CSimpleValue::eDouble};

// Current values, as text; a text the type does not take gives 0.
const char* const kCurrents[] = {"0",   "1",     "-1",    "5",          "127",        "-128",
                                 "255", "65535", "-32768", "2147483647", "-2147483648", "4294967295",
                                 "9007199254740991",      "9223372036854775807", "-9223372036854775808",
                                 "18446744073709551615",  "0.5", "-0.25", "3.4028235e38", "1e-300"};

void Expect(bool condition, const char* what, int type, const std::string& current, const std::string& text)
{
    if (condition)
        return;
    std::fprintf(stderr, "entry check failed: %s (type %s, current %s, text \"%s\")\n", what,
                 CSimpleValue::GetTypeName(type), current.c_str(), Printable(text).c_str());
    // Aborting ends the process, which is how libFuzzer notices a failed rule and keeps the input.
    std::abort();
}

// A plain decimal integer: optional "-" and digits only, at most 18 of them.
bool ReadSmallInteger(const std::string& text, long long& value)
{
    std::size_t i = text.size() > 0 && text[0] == '-' ? 1 : 0;
    // 18 digits stay below the long long maximum, which has 19, so strtoll below can't overflow.
    // Empty text and a lone "-" are refused too.
    if (i == text.size() || text.size() - i > 18)
        return false;
    for (std::size_t k = i; k < text.size(); ++k) {
        if (text[k] < '0' || text[k] > '9')
            return false;
    }
    value = std::strtoll(text.c_str(), nullptr, 10);
    return true;
}

} // namespace

void CheckExpressionInput(const std::uint8_t* data, std::size_t size)
{
    // Two bytes choose the type and the current value; an input of exactly two bytes tests an
    // empty entry.
    if (size < 2)
        return;
    // The low four bits reach 15, so 10 to 15 wrap onto the first six types: 0x0C gives 12 % 10 =
    // 2, which is eInt16.
    const int type = kTypes[(data[0] & 0x0F) % 10];
    const std::string currentText = kCurrents[data[1] % (sizeof kCurrents / sizeof kCurrents[0])];
    // The explicit length keeps zero bytes inside the typed text instead of ending it there.
    const std::string text(reinterpret_cast<const char*>(data + 2), size - 2);
    CSimpleValue current;
    if (!current.SetFromStringRepresentation(currentText, type))
        current.SetFromStringRepresentation("0", type);
    const std::string shown = current.GetStringRepresentation(-1);

    const CTorvoValueEntry entry(text);
    std::string reason;
    const CSimpleValue value = entry.Evaluate(type, current, &reason);
    Expect(!value.IsValid() || value.GetType() == type, "the value is of another type", type, shown, text);
    Expect(value.IsValid() == reason.empty(), "a refusal without a reason, or a value with one", type, shown, text);
    Expect(entry.Evaluate(type, current, nullptr) == value, "asking the reason changes the value", type, shown, text);
    // A fresh entry is used here, while the check above reuses the first one, so state kept
    // between calls would show up as a difference.
    Expect(CTorvoValueEntry(text).Evaluate(type, current, nullptr) == value, "a second reading differs", type, shown,
           text);

    const std::string preview = entry.Preview(type, current);
    // Refused entries end here, so the checks below can rely on a valid value.
    if (!value.IsValid()) {
        Expect(preview.empty(), "a refused entry has a preview", type, shown, text);
        return;
    }
    const std::string written = value.GetStringRepresentation(-1);
    CSimpleValue back;
    Expect(back.SetFromStringRepresentation(written, type) && back == value, "the value's text does not read back",
           type, shown, text);
    Expect(preview.empty() || preview == "= " + written, "the preview is not what is written", type, shown, text);

    // Plain integers are exact: what the strict text form reads, nothing else.
    long long plain = 0;
    if (CTorvoValueEntry::IsIntegerType(type) && entry.GetOperation(type) == CTorvoValueEntry::eAssign
        && ReadSmallInteger(entry.GetOperand(), plain)) {
        // Going through to_string drops leading zeros, so "007" must give what the strict form
        // reads from "7".
        CSimpleValue strict;
        strict.SetFromStringRepresentation(std::to_string(plain), type);
        Expect(strict == value, "a plain integer is not read exactly", type, shown, text);
    }
    // "+=" of a small integer on a small integer adds exactly.
    long long base = 0;
    // The limits keep the sum near 1.1e12 at most, far from long long overflow and within the
    // integers a double holds exactly. With a current value of 5, "+=3" must be written as "8". A
    // sum the type can't hold, such as 255 + 1 for uint8, passes only by being refused above.
    if (CTorvoValueEntry::IsIntegerType(type) && entry.GetOperation(type) == CTorvoValueEntry::eAdd
        && ReadSmallInteger(entry.GetOperand(), plain) && ReadSmallInteger(shown, base) && plain < 1000000000LL
        && plain > -1000000000LL && base < (1LL << 40) && base > -(1LL << 40)) {
        Expect(written == std::to_string(base + plain), "a relative add is not exact", type, shown, text);
    }
}

} // namespace torvofuzz
