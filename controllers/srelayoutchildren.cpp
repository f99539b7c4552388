// sRelayoutChildren: the dirty record of a relayout.
#include "srelayoutchildren.h"

const char* const sRelayoutChildren::s_Tag = "Reapply layout on children";

sRelayoutChildren::~sRelayoutChildren() = default;

const char* sRelayoutChildren::GetType() const
{
    return s_Tag;
}
