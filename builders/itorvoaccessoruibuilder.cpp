// ITorvoAccessorUIBuilder: out-of-line destructor (anchors the interface's type information).
#include "itorvoaccessoruibuilder.h"

ITorvoAccessorUIBuilder::~ITorvoAccessorUIBuilder() = default;
