// Out-of-line destructor of IRevisionControlUIHelper.
#include "irevisioncontroluihelper.h"

kel4::IRevisionControlUIHelper::~IRevisionControlUIHelper() = default;
