#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace orvex {

// One delivered programme as the destination receives it.
struct EPGEntry {
    std::string strStart, strStop; // canonical time texts after every shift
    double start = 0;              // date-time of strStart
    double duration = 0;           // days
    std::int64_t epgChannelID = 0;
    int eventID = 0;
    const std::string* title = nullptr;
    const std::string* event = nullptr;
    const std::string* description = nullptr;
    int charSet = 255;
    int content = 0;
    std::uint32_t icons = 0;
    const std::string* iconUrl = nullptr;
    const std::string* reviewUrl = nullptr;
};

// A delivered programme with its texts as views, as a copy of an entry gives them back.
struct EPGEntryView {
    std::string_view strStart, strStop;
    std::int64_t epgChannelID = 0;
    int eventID = 0;
    std::string_view title, event, description;
    int charSet = 255;
    int content = 0;
    std::uint32_t icons = 0;
    std::string_view iconUrl, reviewUrl;
};

// Appends text escaped for the epg document: NUL dropped, other controls as "&#n;", the five XML characters as
// their entity references, everything else unchanged.
void appendEPGEscaped(std::string& out, std::string_view text);

// The "epg" document of one chunk, written without white space, in the attribute and child order receivers expect.
class EPGDocument {
public:
    // utf8: the declaration names UTF-8 (Recording Service) or UTF-16 (DVBViewer).
    explicit EPGDocument(bool utf8) : m_utf8(utf8) {}

    void begin();
    void append(const EPGEntry& entry);
    void append(const EPGEntryView& entry);
    // Closes the document and returns its text (UTF-8 bytes whatever the declaration says).
    std::string& finish();
    void clear() { m_text.clear(); }
    const std::string& text() const { return m_text; }

private:
    bool m_utf8;
    std::string m_text;
};

// UTF-8 to UTF-16; invalid sequences become U+FFFD.
std::u16string utf8ToUtf16(std::string_view text);
// The same into out, whose memory is kept for the next text.
void utf8ToUtf16(std::string_view text, std::u16string& out);

} // namespace orvex
