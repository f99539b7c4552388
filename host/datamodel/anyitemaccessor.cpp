// UnspecifiedAccessor: an accessor on any item.
#include "accessorcontext.h"
#include "graphstore.h"
#include "torvodatamodel.h"

namespace torvo {
namespace datamodel {

UnspecifiedAccessor::UnspecifiedAccessor() = default;

UnspecifiedAccessor::UnspecifiedAccessor(const BaseAccessor& other)
    : BaseAccessor(other)
{
}

UnspecifiedAccessor::~UnspecifiedAccessor() = default;

UnspecifiedAccessor& UnspecifiedAccessor::operator=(const BaseAccessor& other)
{
    BaseAccessor::operator=(other);
    return *this;
}

} // namespace datamodel
} // namespace torvo
