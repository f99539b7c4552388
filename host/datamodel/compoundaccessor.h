// CompoundAccessor: a compound, where observers register.
#pragma once

#include "datamodelfwd.h"
#include "baseaccessor.h"
#include "commentaccessor.h"
#include "connectionaccessor.h"
#include "nodeaccessor.h"
#include "torvo_datamodel_export.h"

#include <string>

namespace torvo {
namespace datamodel {

// A compound (a function made of nodes). Observers register here.
class TORVO_DATAMODEL_EXPORT CompoundAccessor : public BaseAccessor {
public:
    // The revision of ICompoundNotification declared in this header. Register
    // and unregister take it; any other revision is refused.
    static const int kNotificationRevision = 27;

    CompoundAccessor();
    explicit CompoundAccessor(const BaseAccessor& other);
    std::string GetName() const;
    NodeIterator GetNodes() const;
    ConnectionIterator GetConnections() const;
    CommentIterator GetComments() const;
    NodeAccessor FindNode(const std::string& name) const;
    ItemAccessor GetItem() const;
    // Observers are not owned; each is told once per change, in registration
    // order. An observer may unregister itself (or others) while notified,
    // and may be deleted while notified; an observer unregistered meanwhile
    // is not told any more. Register refuses a null observer, one already
    // registered and a compound that is not valid; Unregister answers false
    // for an observer that is not registered (after the graph went away, all
    // of them). A deleted observer is forgotten by every compound.
    bool RegisterNotification(ICompoundNotification* observer, int revision) const;
    bool UnregisterNotification(ICompoundNotification* observer, int revision) const;

protected:
    bool AcceptsKind(ItemKind kind) const override;
};

} // namespace datamodel
} // namespace torvo
