// sRefreshSelectionRows: the dirty record of a refresh of a selection's rows.
#include "srefreshselectionrows.h"

const char* const sRefreshSelectionRows::s_Tag = "Refresh selection rows";

sRefreshSelectionRows::~sRefreshSelectionRows() = default;

const char* sRefreshSelectionRows::GetType() const
{
    return s_Tag;
}
