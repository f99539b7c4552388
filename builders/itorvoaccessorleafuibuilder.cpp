// ITorvoAccessorLeafUIBuilder: out-of-line destructor (anchors the interface's type information).
#include "itorvoaccessorleafuibuilder.h"

ITorvoAccessorLeafUIBuilder::~ITorvoAccessorLeafUIBuilder() = default;
