#include "format/FormatText.h"

#include "text/Integers.h"
#include "text/Trim.h"

namespace orvex {

bool tryReadInt64(std::string_view s, std::int64_t& value)
{
    // Unlike settings, a formatted field is a number only as it stands, without white space around it.
    return text::trimXmlWhitespace(s).size() == s.size() && text::tryStrToInt64(s, value);
}

std::string& TextList::newItem()
{
    if (m_count == m_items.size())
        m_items.emplace_back();
    return m_items[m_count++];
}

void appendJoined(std::string& out, const TextList& list, std::string_view separator)
{
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0)
            out += separator;
        out += list[i];
    }
}

} // namespace orvex
