// A value-editor controller that counts its fills, for the refill benchmarks.
#include "cbenchcontroller.h"

void CBenchController::FillInspectorView()
{
    ++m_fills;
    CTorvoController::FillInspectorView();
}
