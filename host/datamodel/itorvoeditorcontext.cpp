// ITorvoEditorContext: out-of-line destructor.
#include "itorvoeditorcontext.h"

namespace torvo {

ITorvoEditorContext::~ITorvoEditorContext() = default;

} // namespace torvo
