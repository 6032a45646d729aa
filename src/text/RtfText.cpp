#include "text/RtfText.h"

#include "text/Utf8.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace orvex::text {

namespace {

struct State {
    bool skip = false;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int halfPoints = 24;
    int unicodeSkip = 1;
};

bool isDestination(const std::string& word)
{
    static const char* const kSkipped[] = {
        "fonttbl",           "colortbl",  "stylesheet", "info",         "pict",    "header",   "footer",    "listtable",
        "listoverridetable", "generator", "themedata",  "latentstyles", "rsidtbl", "xmlnstbl", "datastore", "filetbl"};
    for (const char* s : kSkipped)
        if (word == s)
            return true;
    return false;
}

void appendEscaped(std::string& out, const std::string& utf8)
{
    for (const char c : utf8) {
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        default: out += c;
        }
    }
}

// \uN carries a signed 16-bit value: negative numbers stand for the code units above 0x7FFF.
void appendCodePoint(std::string& out, long value)
{
    std::string utf8;
    text::appendUtf8(utf8, static_cast<std::uint16_t>(value));
    appendEscaped(out, utf8);
}

class RtfConverter {
public:
    explicit RtfConverter(std::string_view rtf) : m_rtf(rtf) {}

    std::string run()
    {
        m_out = "<html><body><p>";
        while (m_pos < m_rtf.size()) {
            const char c = m_rtf[m_pos++];
            if (c == '{') {
                m_stack.push_back(m_state);
                m_newGroup = true;
                continue;
            }
            if (c == '}') {
                closeStyle();
                if (!m_stack.empty()) {
                    m_state = m_stack.back();
                    m_stack.pop_back();
                }
                m_newGroup = false;
                continue;
            }
            if (c == '\\') {
                controlWord();
                continue;
            }
            m_newGroup = false;
            if (c == '\r' || c == '\n')
                continue;
            text(std::string(1, c));
        }
        closeStyle();
        m_out += "</p></body></html>";
        return m_out;
    }

private:
    void controlWord()
    {
        if (m_pos >= m_rtf.size())
            return;
        const char c = m_rtf[m_pos];
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            ++m_pos;
            controlSymbol(c);
            return;
        }
        std::string word;
        while (m_pos < m_rtf.size() && std::isalpha(static_cast<unsigned char>(m_rtf[m_pos])))
            word += m_rtf[m_pos++];
        bool hasParam = false;
        long param = 0;
        bool negative = false;
        if (m_pos < m_rtf.size() && m_rtf[m_pos] == '-') {
            negative = true;
            ++m_pos;
        }
        while (m_pos < m_rtf.size() && std::isdigit(static_cast<unsigned char>(m_rtf[m_pos]))) {
            hasParam = true;
            if (param < 1000000)
                param = param * 10 + (m_rtf[m_pos] - '0');
            ++m_pos;
        }
        if (negative)
            param = -param;
        if (m_pos < m_rtf.size() && m_rtf[m_pos] == ' ')
            ++m_pos;
        const bool newGroup = m_newGroup;
        m_newGroup = false;
        if (newGroup && isDestination(word)) {
            m_state.skip = true;
            return;
        }
        apply(word, hasParam, param);
    }

    void controlSymbol(char c)
    {
        const bool newGroup = m_newGroup;
        m_newGroup = false;
        switch (c) {
        case '*':
            if (newGroup)
                m_state.skip = true;
            break;
        case '\'': {
            if (m_pos + 2 <= m_rtf.size()) {
                const std::string hex(m_rtf.substr(m_pos, 2));
                m_pos += 2;
                char* end = nullptr;
                const long value = std::strtol(hex.c_str(), &end, 16);
                if (end == hex.c_str() + 2)
                    text(windows1252ToUtf8(std::string(1, static_cast<char>(value))));
            }
            break;
        }
        case '~': text("\xC2\xA0"); break;
        case '\\':
        case '{':
        case '}': text(std::string(1, c)); break;
        case '\n':
        case '\r': paragraph(); break;
        default: break;
        }
    }

    void apply(const std::string& word, bool hasParam, long param)
    {
        const bool on = !hasParam || param != 0;
        if (word == "par")
            paragraph();
        else if (word == "line")
            raw("<br/>");
        else if (word == "tab")
            text("\t");
        else if (word == "b")
            setStyle(m_state.bold, on);
        else if (word == "i")
            setStyle(m_state.italic, on);
        else if (word == "ul")
            setStyle(m_state.underline, on);
        else if (word == "ulnone")
            setStyle(m_state.underline, false);
        else if (word == "plain") {
            closeStyle();
            m_state.bold = m_state.italic = m_state.underline = false;
            m_state.halfPoints = 24;
        } else if (word == "fs" && hasParam && param > 0) {
            closeStyle();
            m_state.halfPoints = static_cast<int>(param);
        } else if (word == "uc" && hasParam)
            m_state.unicodeSkip = static_cast<int>(param);
        else if (word == "u" && hasParam) {
            if (!m_state.skip) {
                openStyle();
                appendCodePoint(m_out, param);
            }
            skipFallback();
        } else if (word == "emdash")
            text("\xE2\x80\x94");
        else if (word == "endash")
            text("\xE2\x80\x93");
        else if (word == "bullet")
            text("\xE2\x80\xA2");
    }

    // Skips the stand-in characters that follow a \uN for readers without Unicode.
    void skipFallback()
    {
        for (int i = 0; i < m_state.unicodeSkip && m_pos < m_rtf.size(); ++i) {
            if (m_rtf[m_pos] == '\\' && m_pos + 1 < m_rtf.size() && m_rtf[m_pos + 1] == '\'')
                m_pos += 4;
            else if (m_rtf[m_pos] == '{' || m_rtf[m_pos] == '}' || m_rtf[m_pos] == '\\')
                return;
            else
                ++m_pos;
        }
    }

    void setStyle(bool& flag, bool on)
    {
        if (flag != on)
            closeStyle();
        flag = on;
    }

    void openStyle()
    {
        if (m_open)
            return;
        std::string tag = "<span style=\"font-size:" + std::to_string(m_state.halfPoints / 2) + "pt;";
        if (m_state.bold)
            tag += " font-weight:bold;";
        if (m_state.italic)
            tag += " font-style:italic;";
        if (m_state.underline)
            tag += " text-decoration:underline;";
        m_out += tag + "\">";
        m_open = true;
    }

    void closeStyle()
    {
        if (m_open)
            m_out += "</span>";
        m_open = false;
    }

    void text(const std::string& utf8)
    {
        if (m_state.skip)
            return;
        openStyle();
        appendEscaped(m_out, utf8);
    }

    void raw(const std::string& html)
    {
        if (m_state.skip)
            return;
        closeStyle();
        m_out += html;
    }

    void paragraph() { raw("</p><p>"); }

    std::string_view m_rtf;
    std::size_t m_pos = 0;
    std::string m_out;
    State m_state;
    std::vector<State> m_stack;
    bool m_newGroup = false;
    bool m_open = false;
};

} // namespace

std::string rtfToHtml(std::string_view rtf)
{
    return RtfConverter(rtf).run();
}

} // namespace orvex::text
