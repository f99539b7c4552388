// ITorvoPortFilter: out-of-line destructor (anchors the interface's type information).
#include "itorvoportfilter.h"

ITorvoPortFilter::~ITorvoPortFilter() = default;
