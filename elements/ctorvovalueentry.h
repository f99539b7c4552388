// A typed entry of a value row: a value, a number written freely or as an expression, or a relative edit.
#pragma once

#include "torvo_valueeditor_export.h"

#include "torvodatamodel.h"

#include <cstddef>
#include <string>

// What a user typed into a value field, read for the row's value type.
//
// Number types (the integers, float, double) take:
//   - the value's own text form ("0.5", "-12");
//   - a number with surrounding spaces, a leading "+", and for integers an
//     exponent or a fraction of zero ("1e3", "4.0"), read exactly;
//   - an expression ("2*3", "pi/2", "sqrt(2)"), computed in double;
//   - a relative edit: "+=", "-=", "*=" or "/=" followed by any of the
//     above, applied to the row's current value.
// Integer types take only whole results, and every result must lie in the
// type's range; a refusal says why. Other types take their text form as it
// stands (a text row takes "+=1" as text).
class TORVO_VALUEEDITOR_EXPORT CTorvoValueEntry {
public:
    enum eOperation { eAssign, eAdd, eSubtract, eMultiply, eDivide };

    explicit CTorvoValueEntry(const std::string& text);

    // The operation for a number row; eAssign for any other.
    eOperation GetOperation(int type) const;
    // The entry after a relative operator, without surrounding spaces.
    const std::string& GetOperand() const { return m_Operand; }

    // The value the entry gives a row of value type (CSimpleValue types)
    // whose value now is current. Invalid on refusal, with *reason set when
    // reason is not null.
    torvo::datamodel::CSimpleValue Evaluate(int type, const torvo::datamodel::CSimpleValue& current,
                                            std::string* reason) const;

    // "= 6": what the entry gives a row of type holding current, where that
    // differs from what was typed; empty when it is the same or refused.
    std::string Preview(int type, const torvo::datamodel::CSimpleValue& current) const;

    // The verb of a command that applies the entry to row label: "Set",
    // "Add 0.1 to", "Subtract 2 from", "Multiply %1 by 2", "Divide %1 by 4",
    // where %1 stands for the label (CTorvoSelectionController::WriteRow).
    std::string GetCommandVerb(int type) const;

    static bool IsNumberType(int type);
    static bool IsIntegerType(int type);

private:
    // The operand as a number of type: the value or the refusal.
    torvo::datamodel::CSimpleValue EvaluateNumber(const std::string& text, int type, std::string* reason) const;

    std::string m_Text;
    std::string m_Operand;
    // Where the operand starts in the entry, counted from 1 (reasons name
    // places as the user counts them).
    std::size_t m_OperandPosition = 1;
    eOperation m_Operation = eAssign;
};
