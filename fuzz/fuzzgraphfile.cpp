// libFuzzer entry point: the graph file loader.
#include "graphfilefuzzcheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    torvofuzz::CheckGraphFileInput(data, size);
    return 0;
}
