// CAppEditorContext: a copyable record of the edited file.
#include "cappeditorcontext.h"

CAppEditorContext::CAppEditorContext(const QString& file)
    : m_file(file)
{
}

CAppEditorContext::~CAppEditorContext() = default;

torvo::ITorvoEditorContext* CAppEditorContext::Clone() const
{
    return new CAppEditorContext(m_file);
}
