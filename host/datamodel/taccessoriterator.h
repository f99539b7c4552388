// TAccessorIterator: iteration over a snapshot of accessors.
#pragma once

#include <cstddef>
#include <vector>

namespace torvo {
namespace datamodel {

// Iterator over a snapshot of accessors: IsDone, Next, Restart, Get.
template <class A>
class TAccessorIterator {
public:
    TAccessorIterator() = default;
    explicit TAccessorIterator(std::vector<A> items)
        : m_items(std::move(items))
    {
    }
    bool IsDone() const { return m_pos >= m_items.size(); }
    void Next() { ++m_pos; }
    void Restart() { m_pos = 0; }
    const A& Get() const { return m_items[m_pos]; }
    std::size_t GetCount() const { return m_items.size(); }

private:
    std::vector<A> m_items;
    std::size_t m_pos = 0;
};

} // namespace datamodel
} // namespace torvo
