// Out-of-line destructor of IInPlaceEditSink (anchors its vtable here).
#include "iinplaceeditsink.h"

IInPlaceEditSink::~IInPlaceEditSink() = default;
