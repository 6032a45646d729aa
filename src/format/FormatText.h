#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvex {

// Small text helpers of the formatter; none of them allocates more than its result.

// A decimal integer with an optional sign and nothing else (no blanks); false, with value unchanged, on anything else
// or overflow.
bool tryReadInt64(std::string_view s, std::int64_t& value);

// An ordered list of texts that keeps the storage of its strings when cleared, so that filling it again for the next
// programme allocates nothing once texts of that size have been seen.
class TextList {
public:
    std::size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    const std::string& operator[](std::size_t i) const { return m_items[i]; }
    const std::string* begin() const { return m_items.data(); }
    const std::string* end() const { return m_items.data() + m_count; }
    void clear() { m_count = 0; }
    void pushBack(std::string_view s) { newItem().assign(s); }
    // Appends an item and returns it for filling; it holds the text of an earlier use.
    std::string& newItem();

private:
    std::vector<std::string> m_items;
    std::size_t m_count = 0;
};

// Appends the items of list to out, separated by separator.
void appendJoined(std::string& out, const TextList& list, std::string_view separator);

} // namespace orvex
