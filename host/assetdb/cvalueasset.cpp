// CValueAsset.
#include "cvalueasset.h"

// Stores the identifier, which has no setter, and the initial read-only flag.
kel4::CValueAsset::CValueAsset(const DbObjectId& id, bool readOnly)
    : m_id(id)
    , m_readOnly(readOnly)
{
}
