// A value-editor controller that counts its fills, for the refill benchmarks.
#pragma once

#include "ctorvocontroller.h"

// Counts every FillInspectorView, whether the host, the compound controller
// or a delivered refill record asked for it; otherwise a plain CTorvoController.
class CBenchController : public CTorvoController {
public:
    void FillInspectorView() override;
    int GetFillCount() const { return m_fills; }
    void ResetFillCount() { m_fills = 0; }

private:
    int m_fills = 0;
};
