// Out-of-line destructors of the asset database interfaces.
#include "idbobject.h"
#include "ivalueasset.h"

kel4::IDbObject::~IDbObject() = default;
kel4::IValueAsset::~IValueAsset() = default;
