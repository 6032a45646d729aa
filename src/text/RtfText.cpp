#include "text/RtfText.h"

#include "text/Utf8.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace orvex::text {

namespace {

struct TState {
    bool Skip = false;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    int HalfPoints = 24;
    int UnicodeSkip = 1;
};

bool IsDestination(const std::string& word)
{
    static const char* const skipped[] = {
        "fonttbl",           "colortbl",  "stylesheet", "info",         "pict",    "header",   "footer",    "listtable",
        "listoverridetable", "generator", "themedata",  "latentstyles", "rsidtbl", "xmlnstbl", "datastore", "filetbl"};
    for (const char* s : skipped)
        if (word == s)
            return true;
    return false;
}

void AppendEscaped(std::string& out, const std::string& utf8)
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
void AppendCodePoint(std::string& out, long value)
{
    std::string utf8;
    text::AppendUtf8(utf8, static_cast<std::uint16_t>(value));
    AppendEscaped(out, utf8);
}

class TRtfConverter {
public:
    explicit TRtfConverter(std::string_view rtf) : FRtf(rtf) {}

    std::string Run()
    {
        FOut = "<html><body><p>";
        while (FPos < FRtf.size()) {
            const char c = FRtf[FPos++];
            if (c == '{') {
                FStack.push_back(FState);
                FNewGroup = true;
                continue;
            }
            if (c == '}') {
                CloseStyle();
                if (!FStack.empty()) {
                    FState = FStack.back();
                    FStack.pop_back();
                }
                FNewGroup = false;
                continue;
            }
            if (c == '\\') {
                ControlWord();
                continue;
            }
            FNewGroup = false;
            if (c == '\r' || c == '\n')
                continue;
            Text(std::string(1, c));
        }
        CloseStyle();
        FOut += "</p></body></html>";
        return FOut;
    }

private:
    void ControlWord()
    {
        if (FPos >= FRtf.size())
            return;
        const char c = FRtf[FPos];
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            ++FPos;
            ControlSymbol(c);
            return;
        }
        std::string word;
        while (FPos < FRtf.size() && std::isalpha(static_cast<unsigned char>(FRtf[FPos])))
            word += FRtf[FPos++];
        bool hasParam = false;
        long param = 0;
        bool negative = false;
        if (FPos < FRtf.size() && FRtf[FPos] == '-') {
            negative = true;
            ++FPos;
        }
        while (FPos < FRtf.size() && std::isdigit(static_cast<unsigned char>(FRtf[FPos]))) {
            hasParam = true;
            if (param < 1000000)
                param = param * 10 + (FRtf[FPos] - '0');
            ++FPos;
        }
        if (negative)
            param = -param;
        if (FPos < FRtf.size() && FRtf[FPos] == ' ')
            ++FPos;
        const bool newGroup = FNewGroup;
        FNewGroup = false;
        if (newGroup && IsDestination(word)) {
            FState.Skip = true;
            return;
        }
        Apply(word, hasParam, param);
    }

    void ControlSymbol(char c)
    {
        const bool newGroup = FNewGroup;
        FNewGroup = false;
        switch (c) {
        case '*':
            if (newGroup)
                FState.Skip = true;
            break;
        case '\'': {
            if (FPos + 2 <= FRtf.size()) {
                const std::string hex(FRtf.substr(FPos, 2));
                FPos += 2;
                char* end = nullptr;
                const long value = std::strtol(hex.c_str(), &end, 16);
                if (end == hex.c_str() + 2)
                    Text(Windows1252ToUtf8(std::string(1, static_cast<char>(value))));
            }
            break;
        }
        case '~': Text("\xC2\xA0"); break;
        case '\\':
        case '{':
        case '}': Text(std::string(1, c)); break;
        case '\n':
        case '\r': Paragraph(); break;
        default: break;
        }
    }

    void Apply(const std::string& word, bool hasParam, long param)
    {
        const bool on = !hasParam || param != 0;
        if (word == "par")
            Paragraph();
        else if (word == "line")
            Raw("<br/>");
        else if (word == "tab")
            Text("\t");
        else if (word == "b")
            SetStyle(FState.Bold, on);
        else if (word == "i")
            SetStyle(FState.Italic, on);
        else if (word == "ul")
            SetStyle(FState.Underline, on);
        else if (word == "ulnone")
            SetStyle(FState.Underline, false);
        else if (word == "plain") {
            CloseStyle();
            FState.Bold = FState.Italic = FState.Underline = false;
            FState.HalfPoints = 24;
        } else if (word == "fs" && hasParam && param > 0) {
            CloseStyle();
            FState.HalfPoints = static_cast<int>(param);
        } else if (word == "uc" && hasParam)
            FState.UnicodeSkip = static_cast<int>(param);
        else if (word == "u" && hasParam) {
            if (!FState.Skip) {
                OpenStyle();
                AppendCodePoint(FOut, param);
            }
            SkipFallback();
        } else if (word == "emdash")
            Text("\xE2\x80\x94");
        else if (word == "endash")
            Text("\xE2\x80\x93");
        else if (word == "bullet")
            Text("\xE2\x80\xA2");
    }

    // Skips the stand-in characters that follow a \uN for readers without Unicode.
    void SkipFallback()
    {
        for (int i = 0; i < FState.UnicodeSkip && FPos < FRtf.size(); ++i) {
            if (FRtf[FPos] == '\\' && FPos + 1 < FRtf.size() && FRtf[FPos + 1] == '\'')
                FPos += 4;
            else if (FRtf[FPos] == '{' || FRtf[FPos] == '}' || FRtf[FPos] == '\\')
                return;
            else
                ++FPos;
        }
    }

    void SetStyle(bool& flag, bool on)
    {
        if (flag != on)
            CloseStyle();
        flag = on;
    }

    void OpenStyle()
    {
        if (FOpen)
            return;
        std::string tag = "<span style=\"font-size:" + std::to_string(FState.HalfPoints / 2) + "pt;";
        if (FState.Bold)
            tag += " font-weight:bold;";
        if (FState.Italic)
            tag += " font-style:italic;";
        if (FState.Underline)
            tag += " text-decoration:underline;";
        FOut += tag + "\">";
        FOpen = true;
    }

    void CloseStyle()
    {
        if (FOpen)
            FOut += "</span>";
        FOpen = false;
    }

    void Text(const std::string& utf8)
    {
        if (FState.Skip)
            return;
        OpenStyle();
        AppendEscaped(FOut, utf8);
    }

    void Raw(const std::string& html)
    {
        if (FState.Skip)
            return;
        CloseStyle();
        FOut += html;
    }

    void Paragraph() { Raw("</p><p>"); }

    std::string_view FRtf;
    std::size_t FPos = 0;
    std::string FOut;
    TState FState;
    std::vector<TState> FStack;
    bool FNewGroup = false;
    bool FOpen = false;
};

} // namespace

std::string RtfToHtml(std::string_view rtf)
{
    return TRtfConverter(rtf).Run();
}

} // namespace orvex::text
