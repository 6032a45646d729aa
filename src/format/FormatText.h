#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvex {

// Small text helpers of the formatter; none of them allocates more than its result.

// A decimal integer with an optional sign and nothing else (no blanks); false, with value unchanged, on anything else
// or overflow.
bool TryReadInt64(std::string_view s, std::int64_t& value);

// An ordered list of texts that keeps the storage of its strings when cleared, so that filling it again for the next
// programme allocates nothing once texts of that size have been seen.
class TTextList {
public:
    std::size_t size() const { return FCount; }
    bool empty() const { return FCount == 0; }
    const std::string& operator[](std::size_t i) const { return FItems[i]; }
    const std::string* begin() const { return FItems.data(); }
    const std::string* end() const { return FItems.data() + FCount; }
    void clear() { FCount = 0; }
    void push_back(std::string_view s) { NewItem().assign(s); }
    // Appends an item and returns it for filling; it holds the text of an earlier use.
    std::string& NewItem();

private:
    std::vector<std::string> FItems;
    std::size_t FCount = 0;
};

// Appends the items of list to out, separated by separator.
void AppendJoined(std::string& out, const TTextList& list, std::string_view separator);

} // namespace orvex
