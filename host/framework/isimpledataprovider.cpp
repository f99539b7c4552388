// Out-of-line destructor of ISimpleDataProvider (anchors its vtable here).
#include "isimpledataprovider.h"

ISimpleDataProvider::~ISimpleDataProvider() = default;
