// What one row of a selection shows beyond its lead item's value.
#pragma once

#include <string>
#include <vector>

struct sSelectionRowState {
    // The items do not all hold the same value.
    bool m_bMixed = false;
    // The first few distinct values, as the row shows them, in item order.
    std::vector<std::string> m_Values;
    // How many items override the value on their node.
    int m_iOverrides = 0;
    // How many items the row stands for.
    int m_iItems = 0;
};
