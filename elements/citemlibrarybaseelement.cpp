// CItemLibraryBaseElement: the bound target and the data write shared by the generic elements.
#include "citemlibrarybaseelement.h"

#include "choicelisthelpers.h"
#include "cinspectordataelement.h"
#include "ctorvocontroller.h"
#include "ctorvovalueentry.h"
#include "itorvorowbinding.h"

#include <memory>

// Holds the accessor of the edited item and gives derived elements shared ways to write, check and
// preview it. WriteDataValue makes one write through a modifier and the controller's command
// manager. RunRowWrite and RunRowCheck hand the element, this binding and a callback to the row's
// ITorvoRowBinding, which runs the callback for the items the row stands for. IsSelectionRow asks
// that same binding for its item count, and PreviewOfEntry relies on it to leave out previews that
// differ per item.
CItemLibraryBaseElement::CItemLibraryBaseElement() = default;
CItemLibraryBaseElement::CItemLibraryBaseElement(const CItemLibraryBaseElement& other) = default;
CItemLibraryBaseElement& CItemLibraryBaseElement::operator=(const CItemLibraryBaseElement& other) = default;
CItemLibraryBaseElement::~CItemLibraryBaseElement() = default;

void CItemLibraryBaseElement::SetTarget(const torvo::datamodel::UnspecifiedAccessor& target)
{
    m_target = target;
}

void CItemLibraryBaseElement::UpdateData()
{
}

const torvo::datamodel::UnspecifiedAccessor& CItemLibraryBaseElement::GetTarget() const
{
    return m_target;
}

bool CItemLibraryBaseElement::WriteDataValue(CInspectorDataElement* element,
                                             const torvo::datamodel::UnspecifiedAccessor& target,
                                             const torvo::datamodel::CSimpleValue& value, bool requireValid)
{
    // Elements are always registered with a CTorvoController; without one
    // there is no command manager, and an unrecorded change is not made.
    CTorvoController* controller = element ? dynamic_cast<CTorvoController*>(element->GetController()) : nullptr;
    if (!controller)
        return false;

    const auto data = torvo::valueeditor::AccessorOver<torvo::datamodel::DataAccessor>(target);

    // The data value hands out a modifier that the caller owns.
    std::unique_ptr<torvo::datamodel::IModifier> modifier(data.GetModifier());
    if (!modifier)
        return false;
    // With requireValid false, an invalid value still goes on to WriteValue.
    if (requireValid && !value.IsValid())
        return false;
    modifier->WriteValue(value, controller->GetCommandManager());
    return true;
}

bool CItemLibraryBaseElement::RunRowWrite(CInspectorDataElement* element, const std::function<bool()>& write,
                                          const char* verb)
{
    // The callback must read the target or port when it runs, not earlier, because under a
    // selection this binding is moved from item to item between calls.
    return ITorvoRowBinding::For(element).WriteRow(element, *this, write, verb);
}

bool CItemLibraryBaseElement::RunRowCheck(CInspectorDataElement* element, const std::function<bool()>& check)
{
    return ITorvoRowBinding::For(element).CheckRow(element, *this, check);
}

bool CItemLibraryBaseElement::IsSelectionRow(CInspectorDataElement* element)
{
    return ITorvoRowBinding::For(element).GetItemCount(element) > 1;
}

std::string CItemLibraryBaseElement::PreviewOfEntry(CInspectorDataElement* element, const std::string& entry,
                                                    const torvo::datamodel::CSimpleValue& current)
{
    const CTorvoValueEntry read(entry);
    // An assignment gives every item the same result, so it is previewed even for a selection. A
    // relative edit such as "+=1" on items holding 3 and 5 gives 4 and 6, which no single text can
    // show.
    if (read.GetOperation(current.GetType()) != CTorvoValueEntry::eAssign && IsSelectionRow(element))
        return std::string();
    return read.Preview(current.GetType(), current);
}
