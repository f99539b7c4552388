// sAccessorKey: an accessor of any kind as the key of an unordered container.
#pragma once

#include "torvodatamodel.h"

#include <cstddef>

// Two keys are equal when their accessors are (the same item, also once it
// is removed), and then hash alike (BaseAccessor::GetHash). A key type of the
// plug-in's own keeps the host's accessor types out of the container code the
// plug-in instantiates, which would otherwise be exported with them.
struct sAccessorKey {
    torvo::datamodel::BaseAccessor m_Item;

    bool operator==(const sAccessorKey& other) const { return m_Item == other.m_Item; }

    struct sHash {
        std::size_t operator()(const sAccessorKey& key) const { return key.m_Item.GetHash(); }
    };
};
