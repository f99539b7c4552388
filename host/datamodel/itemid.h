// ItemID: the identifier of an item in its library.
#pragma once

#include "datamodelfwd.h"
#include "torvo_datamodel_export.h"

#include <string>

namespace torvo {
namespace datamodel {

// Identifier of an item in its library: UID text for graph items, any
// unique text for others (built-in items, for instance).
class TORVO_DATAMODEL_EXPORT ItemID {
public:
    ItemID();
    explicit ItemID(const std::string& text);
    const std::string& GetText() const { return m_text; }
    bool IsEmpty() const { return m_text.empty(); }
    bool operator==(const ItemID& other) const { return m_text == other.m_text; }

private:
    std::string m_text;
};

} // namespace datamodel
} // namespace torvo
