// Out-of-line parts of IInPlaceEditSink (the destructor anchors its vtable here).
#include "iinplaceeditsink.h"

IInPlaceEditSink::~IInPlaceEditSink() = default;

bool IInPlaceEditSink::HasPendingEntry() const
{
    return false;
}

std::string IInPlaceEditSink::GetEntryRefusal() const
{
    return std::string();
}
