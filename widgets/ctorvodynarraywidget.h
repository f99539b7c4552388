// Size field of a dynamic array's "ArraySize" row.
#pragma once

#include "torvo_valueeditor_export.h"

#include "cqtsimpledatawidget.h"

class TORVO_VALUEEDITOR_EXPORT CTorvoDynArrayWidget : public CQTSimpleDataWidget {
    Q_OBJECT
public:
    CTorvoDynArrayWidget();
    ~CTorvoDynArrayWidget() override;

    // "torvo.dynarray"
    const char* GetType() override;
};
