#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orvex {

// One delivered programme as the destination receives it.
struct TEPGEntry {
    std::string strStart, strStop; // canonical time texts after every shift
    double Start = 0;              // date-time of strStart
    double Duration = 0;           // days
    std::int64_t EPGChannelID = 0;
    int EventID = 0;
    const std::string* Title = nullptr;
    const std::string* Event = nullptr;
    const std::string* Description = nullptr;
    int CharSet = 255;
    int Content = 0;
    std::uint32_t Icons = 0;
    const std::string* IconUrl = nullptr;
    const std::string* ReviewUrl = nullptr;
};

// Appends text escaped for the epg document: NUL dropped, other controls as "&#n;", the five XML characters as
// their entity references, everything else unchanged.
void AppendEPGEscaped(std::string& out, std::string_view text);

// The "epg" document of one chunk, written without white space, in the attribute and child order receivers expect.
class TEPGDocument {
public:
    // utf8: the declaration names UTF-8 (Recording Service) or UTF-16 (DVBViewer).
    explicit TEPGDocument(bool utf8) : FUtf8(utf8) {}

    void Begin();
    void Append(const TEPGEntry& entry);
    // Closes the document and returns its text (UTF-8 bytes whatever the declaration says).
    std::string& Finish();
    void Clear() { FText.clear(); }
    const std::string& Text() const { return FText; }

private:
    bool FUtf8;
    std::string FText;
};

// UTF-8 to UTF-16; invalid sequences become U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);
// The same into out, whose memory is kept for the next text.
void Utf8ToUtf16(std::string_view text, std::u16string& out);

} // namespace orvex
