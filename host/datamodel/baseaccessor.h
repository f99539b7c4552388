// BaseAccessor: the copyable handle every accessor kind is.
#pragma once

#include "datamodelfwd.h"
#include "torvo_datamodel_export.h"

#include <cstddef>
#include <memory>

namespace torvo {
namespace datamodel {

// Accessors: copyable handles on one item. Copies share one context; an
// accessor built over another's context (ResetContext, CopyFromOtherBaseAccessor)
// shares it too. Accessors never dangle: a removed item makes them invalid,
// undoing the removal makes them valid again; deleting the graph makes every
// accessor on it invalid. An accessor does not keep its item alive. Every
// getter of an accessor that is not valid answers an empty value (0, "",
// false, an empty accessor or iterator).
class TORVO_DATAMODEL_EXPORT BaseAccessor {
public:
    BaseAccessor();
    BaseAccessor(const BaseAccessor& other);
    BaseAccessor& operator=(const BaseAccessor& other);
    virtual ~BaseAccessor();

    // A context exists and its item is alive (not removed, graph not deleted).
    bool IsValidContext() const;
    // IsValidContext and the item is of this accessor's kind.
    virtual bool IsValid() const;
    // Same item, also once it is removed or gone (two empty accessors are
    // equal; an empty one equals no item).
    bool operator==(const BaseAccessor& other) const;
    bool operator!=(const BaseAccessor& other) const { return !(*this == other); }
    // A hash that agrees with ==: accessors on one item hash alike, also once
    // it is removed or gone.
    std::size_t GetHash() const;
    // Drops the context.
    void Clear();
    // Shares other's context.
    void ResetContext(const BaseAccessor& other);
    // Recomputes what this accessor's kind sees of the context's item. Every
    // call looks the item up afresh, so there is nothing to recompute here.
    void RefreshInterfacePointer();
    // ResetContext, then RefreshInterfacePointer.
    void CopyFromOtherBaseAccessor(const BaseAccessor& other);

    ItemKind GetItemKind() const; // of the context's item; None when not valid
    const std::shared_ptr<AccessorContext>& GetContext() const { return m_context; }
    explicit BaseAccessor(std::shared_ptr<AccessorContext> context);

protected:
    virtual bool AcceptsKind(ItemKind kind) const;
    std::shared_ptr<AccessorContext> m_context;
};

} // namespace datamodel
} // namespace torvo
