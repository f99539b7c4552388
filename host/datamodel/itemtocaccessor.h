// ItemTOCAccessor: an item library's table of contents.
#pragma once

#include "datamodelfwd.h"
#include "baseaccessor.h"
#include "itemaccessor.h"
#include "torvo_datamodel_export.h"

namespace torvo {
namespace datamodel {

class TORVO_DATAMODEL_EXPORT ItemTOCAccessor : public BaseAccessor {
public:
    ItemTOCAccessor();
    explicit ItemTOCAccessor(const BaseAccessor& other);
    // The library's items of that item type (all for null; none for an
    // unknown name): its types, then its compounds, then its values, each in
    // the order they were added (the file's order). The built-in library
    // stands under every other: its table lists its own types, then the
    // items of every library in library order.
    ItemIterator GetItems(const char* itemType) const;

protected:
    bool AcceptsKind(ItemKind kind) const override;
};

} // namespace datamodel
} // namespace torvo
