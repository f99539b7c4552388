// libFuzzer entry point: CSimpleValue's text form over every value type.
#include "simplevaluefuzzcheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    torvofuzz::CheckSimpleValueInput(data, size);
    return 0;
}
