// sRefillInspector: the dirty record of a full refill.
#include "srefillrecord.h"

const char* const sRefillInspector::s_Tag = "Refill inspector";

sRefillInspector::~sRefillInspector() = default;

const char* sRefillInspector::GetType() const
{
    return s_Tag;
}
