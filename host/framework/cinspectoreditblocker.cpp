// CInspectorEditBlocker: a nesting count of blocked commits (GUI thread only).
#include "cinspectoreditblocker.h"

static int s_BlockCount = 0;

CInspectorEditBlocker::CInspectorEditBlocker()
{
    ++s_BlockCount;
}

CInspectorEditBlocker::~CInspectorEditBlocker()
{
    --s_BlockCount;
}

bool CInspectorEditBlocker::IsBlocking()
{
    return s_BlockCount > 0;
}
