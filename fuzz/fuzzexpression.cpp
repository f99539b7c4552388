// libFuzzer entry point: typed entries of number rows (expressions, free numbers, relative edits).
#include "expressionfuzzcheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    torvofuzz::CheckExpressionInput(data, size);
    return 0;
}
