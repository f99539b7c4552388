// Something that answers a value as text.
#pragma once

#include "torvo_inspector_export.h"

#include <string>

class TORVO_INSPECTOR_EXPORT ISimpleDataProvider {
public:
    virtual ~ISimpleDataProvider();
    virtual std::string GetDataAsString() = 0;
};
