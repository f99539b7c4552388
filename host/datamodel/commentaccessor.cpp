// CommentAccessor: the text of a comment.
#include "accessorcontext.h"
#include "graphstore.h"
#include "torvodatamodel.h"

namespace torvo {
namespace datamodel {

CommentAccessor::CommentAccessor() = default;

CommentAccessor::CommentAccessor(const BaseAccessor& other)
    : BaseAccessor(other)
{
}

std::string CommentAccessor::GetText() const
{
    // When the lookup gives no live comment item the result is an empty string, so a caller cannot
    // tell that case from a comment whose text is empty.
    std::shared_ptr<CommentItem> comment = LiveItemOfKind<CommentItem>(m_context, ItemKind::Comment);
    return comment ? comment->text : std::string();
}

bool CommentAccessor::AcceptsKind(ItemKind kind) const
{
    return kind == ItemKind::Comment;
}

} // namespace datamodel
} // namespace torvo
