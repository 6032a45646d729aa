#include "format/FormatText.h"

#include "text/Integers.h"
#include "text/Trim.h"

namespace orvex {

bool TryReadInt64(std::string_view s, std::int64_t& value)
{
    // Unlike settings, a formatted field is a number only as it stands, without white space around it.
    return text::TrimXmlWhitespace(s).size() == s.size() && text::TryStrToInt64(s, value);
}

std::string& TTextList::NewItem()
{
    if (FCount == FItems.size())
        FItems.emplace_back();
    return FItems[FCount++];
}

void AppendJoined(std::string& out, const TTextList& list, std::string_view separator)
{
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0)
            out += separator;
        out += list[i];
    }
}

} // namespace orvex
