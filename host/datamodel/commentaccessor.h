// CommentAccessor: a comment of a compound.
#pragma once

#include "datamodelfwd.h"
#include "baseaccessor.h"
#include "taccessoriterator.h"
#include "torvo_datamodel_export.h"

#include <string>

namespace torvo {
namespace datamodel {

// Adds no state to BaseAccessor: AcceptsKind narrows the accessor to comment items, and GetText
// looks the item up again on each call, so no text is cached here.
class TORVO_DATAMODEL_EXPORT CommentAccessor : public BaseAccessor {
public:
    CommentAccessor();
    explicit CommentAccessor(const BaseAccessor& other);
    std::string GetText() const;

protected:
    bool AcceptsKind(ItemKind kind) const override;
};

using CommentIterator = TAccessorIterator<CommentAccessor>;

} // namespace datamodel
} // namespace torvo
