// Binding base of every value element: the accessor of the edited item.
#pragma once

#include "torvo_valueeditor_export.h"

#include "torvodatamodel.h"

#include <functional>
#include <string>

class CInspectorDataElement;

class TORVO_VALUEEDITOR_EXPORT CItemLibraryBaseElement {
public:
    CItemLibraryBaseElement();
    CItemLibraryBaseElement(const CItemLibraryBaseElement& other);
    CItemLibraryBaseElement& operator=(const CItemLibraryBaseElement& other);
    virtual ~CItemLibraryBaseElement();

    // Stores a copy of target.
    virtual void SetTarget(const torvo::datamodel::UnspecifiedAccessor& target);
    // Refreshes the row from the graph; derived elements override it.
    virtual void UpdateData();

    const torvo::datamodel::UnspecifiedAccessor& GetTarget() const;

protected:
    // The data write of the generic elements: asks a DataAccessor over target
    // for its modifier and writes value with the command manager of element's
    // controller (a CTorvoController). requireValid: an invalid value is not
    // written. The modifier is deleted in every case. Answers whether a write
    // was made (the caller then runs its UpdateData).
    static bool WriteDataValue(CInspectorDataElement* element, const torvo::datamodel::UnspecifiedAccessor& target,
                               const torvo::datamodel::CSimpleValue& value, bool requireValid);

    // Runs write, the row's write to the item it is bound to, through the
    // row's binding (ITorvoRowBinding): once for one target; under a
    // selection once per item with this binding moved onto the item, in one
    // command named with verb. Answers whether a write was made.
    bool RunRowWrite(CInspectorDataElement* element, const std::function<bool()>& write, const char* verb = "Set");
    // Runs check, which writes nothing, for the item the row is bound to;
    // under a selection once per item with this binding moved onto it
    // (ITorvoRowBinding::CheckRow). Answers whether every item passed.
    bool RunRowCheck(CInspectorDataElement* element, const std::function<bool()>& check);
    // The row stands for several items (a selection of two or more).
    static bool IsSelectionRow(CInspectorDataElement* element);
    // What entry gives element's value, now current ("= 6"); none for a
    // relative edit of a selection row, whose items each get their own result.
    static std::string PreviewOfEntry(CInspectorDataElement* element, const std::string& entry,
                                      const torvo::datamodel::CSimpleValue& current);

    torvo::datamodel::UnspecifiedAccessor m_target;
};
