#include "xmltv/ElementTables.h"

#include <iterator>

namespace orvex {

namespace {

bool equalsIgnoringCase(std::string_view a, std::string_view b)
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

template <std::size_t N> int indexIn(const std::string_view (&table)[N], std::string_view name)
{
    for (std::size_t i = 0; i < N; ++i)
        if (equalsIgnoringCase(name, table[i]))
            return static_cast<int>(i);
    return -1;
}

} // namespace

int rootElementIndex(std::string_view name)
{
    return indexIn(kRootElementNames, name);
}

int programmeElementIndex(std::string_view name)
{
    return indexIn(kProgrammeElementNames, name);
}

int subElementIndex(std::string_view name)
{
    return indexIn(kSubElementNames, name);
}

} // namespace orvex
