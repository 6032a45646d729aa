/*
 * Finds an element name by a linear search through a fixed table. The position found is used as an
 * enum value, so each table must keep the order of its enum: "SUB-TITLE" gives 1, which is
 * peSubTitle.
 */
#include "xmltv/ElementTables.h"

#include <iterator>

namespace orvex {

namespace {

// Only a is lowered, so b must already be lower case; a table entry with a capital would never
// match.
bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char c = a[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != b[i])
            return false;
    }
    return true;
}

template <std::size_t N> int IndexIn(const std::string_view (&table)[N], std::string_view name)
{
    for (std::size_t i = 0; i < N; ++i)
        if (EqualsIgnoringCase(name, table[i]))
            return static_cast<int>(i);
    return -1;
}

} // namespace

int RootElementIndex(std::string_view name)
{
    return IndexIn(RootElementNames, name);
}

int ProgrammeElementIndex(std::string_view name)
{
    return IndexIn(ProgrammeElementNames, name);
}

int SubElementIndex(std::string_view name)
{
    return IndexIn(SubElementNames, name);
}

} // namespace orvex
