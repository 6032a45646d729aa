#include "xmltv/ElementTables.h"

#include <array>
#include <cstddef>

namespace orvex {

namespace {

char lowerAZ(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lowerAZ(a[i]) != b[i])
            return false;
    }
    return true;
}

// A name table looked up through a small hash of a name's length and its first and last letters (ignoring case),
// so that a name is compared with about one entry rather than with every entry before it.
template <std::size_t N> class NameIndex {
public:
    explicit NameIndex(const std::string_view (&table)[N]) : m_table(table)
    {
        m_slots.fill(-1);
        // In table order, so that a name that came twice would find its first place first.
        for (std::size_t i = 0; i < N; ++i) {
            std::size_t slot = hash(table[i]);
            while (m_slots[slot] >= 0)
                slot = (slot + 1) % kSlots;
            m_slots[slot] = static_cast<int>(i);
        }
    }

    int find(std::string_view name) const
    {
        if (name.empty())
            return -1;
        for (std::size_t slot = hash(name); m_slots[slot] >= 0; slot = (slot + 1) % kSlots) {
            const int index = m_slots[slot];
            if (equalsIgnoringCase(name, m_table[index]))
                return index;
        }
        return -1;
    }

private:
    static constexpr std::size_t kSlots = 64;
    static_assert(N < kSlots, "the probing needs free slots");

    static std::size_t hash(std::string_view name)
    {
        return (name.size() * 7 + static_cast<unsigned char>(lowerAZ(name.front())) * 3 +
                static_cast<unsigned char>(lowerAZ(name.back()))) %
               kSlots;
    }

    const std::string_view (&m_table)[N];
    std::array<int, kSlots> m_slots{};
};

const NameIndex kRootIndex(kRootElementNames);
const NameIndex kProgrammeIndex(kProgrammeElementNames);
const NameIndex kSubIndex(kSubElementNames);

} // namespace

int rootElementIndex(std::string_view name)
{
    return kRootIndex.find(name);
}

int programmeElementIndex(std::string_view name)
{
    return kProgrammeIndex.find(name);
}

int subElementIndex(std::string_view name)
{
    return kSubIndex.find(name);
}

} // namespace orvex
