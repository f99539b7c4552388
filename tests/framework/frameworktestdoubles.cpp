// Static members of the framework's test doubles.
#include "frameworktestdoubles.h"

int CCountingRecord::s_Alive = 0;
const char* const CCountingRecord::s_Tag = "counting record";
