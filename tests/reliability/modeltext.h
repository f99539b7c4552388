// Texts the edit model types into rows: valid values, range edges and garbage.
#pragma once

#include <cstdint>
#include <string>

// A text for a row whose value has the CSimpleValue type valueType, chosen by
// what: values of the type, values just past its range, texts that are no
// number at all, and a few that test the edges of the text form.
std::string ModelValueText(int valueType, std::uint32_t what);
// A text for an "ArraySize" row: mostly small sizes, sometimes a negative,
// one past the data model's limit or garbage.
std::string ModelSizeText(std::uint32_t what);
