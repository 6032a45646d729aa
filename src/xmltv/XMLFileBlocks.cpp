#include "xmltv/XMLFileBlocks.h"

#include <algorithm>

#include "text/Trim.h"
#include "text/Utf8.h"
#include "xmltv/Decompress.h"
#include "xmltv/ReadAhead.h"

namespace orvex {

namespace {

// The content of a compressed file, ended with EDamagedData once it passes its limit: a small file can unpack to
// far more than any guide.
class TUnpackLimitSource final : public TByteSource {
public:
    TUnpackLimitSource(std::unique_ptr<TByteSource> source, std::uint64_t maxBytes)
        : FSource(std::move(source)), FMaxBytes(maxBytes)
    {
    }

    std::size_t Read(char* buffer, std::size_t size) override
    {
        const std::size_t n = FSource->Read(buffer, size);
        FUnpacked += n;
        if (FUnpacked > FMaxBytes)
            throw EDamagedData(UnpackedSizeError(FMaxBytes));
        return n;
    }
    std::uint64_t Consumed() const override { return FSource->Consumed(); }

private:
    std::unique_ptr<TByteSource> FSource;
    std::uint64_t FMaxBytes;
    std::uint64_t FUnpacked = 0;
};

} // namespace

TXMLFileBlocks::TXMLFileBlocks(const std::string& fileName, std::uint64_t maxUnpackedBytes)
{
    auto file = std::make_unique<TFileSource>(fileName);
    const auto unpacked = [&](std::unique_ptr<TByteSource> source) {
        return std::make_unique<TReadAheadSource>(
            std::make_unique<TUnpackLimitSource>(std::move(source), maxUnpackedBytes), BlockSize);
    };
    switch (DetectCompression(file->Peek(kCompressionMagicSize))) {
    case TCompression::Gzip: FSource = unpacked(std::make_unique<TGzipSource>(std::move(file))); return;
    case TCompression::Xz: FSource = unpacked(std::make_unique<TXzSource>(std::move(file))); return;
    case TCompression::None: break;
    }
    FContentSize = file->Size();
    if (FContentSize && *FContentSize < BlockSize) {
        FSuggestedBlockSize = std::max<std::size_t>(static_cast<std::size_t>(*FContentSize) + 1, 4096);
        FSource = std::move(file);
        return;
    }
    // A large file is read on a thread of its own too, so the parser does not wait for the disk or the copy out of
    // the page cache; the reader gets the same blocks either way.
    FSource = std::make_unique<TReadAheadSource>(std::move(file), BlockSize);
}

TXMLFileBlocks::~TXMLFileBlocks() = default;

std::size_t TXMLFileBlocks::Read(char* buffer, std::size_t size)
{
    return FSource->Read(buffer, size);
}

void TTextCollector::Append(const char* s, std::size_t len)
{
    if (FOnlyWhiteSpace) {
        const std::string_view piece(s, len);
        if (std::all_of(piece.begin(), piece.end(), text::IsXmlWhitespace)) {
            if (FText.size() < kMaxBlankBytes)
                FText.append(s, std::min(len, kMaxBlankBytes - FText.size()));
            return;
        }
        FOnlyWhiteSpace = false;
    }
    const std::size_t room = kMaxTextRunBytes - std::min(FText.size(), kMaxTextRunBytes);
    if (len <= room) {
        FText.append(s, len);
        return;
    }
    // Cut before a UTF-8 continuation byte, never inside a character.
    std::size_t keep = room;
    while (keep > 0 && (static_cast<unsigned char>(s[keep]) & 0xC0) == 0x80)
        --keep;
    FText.append(s, keep);
    if (!FCut) {
        FCut = true;
        ++FRunsCut;
    }
}

namespace {

// The character a reference body (between "&" and ";") stands for; false when it is not one we replace.
bool ReferenceCharacter(std::string_view body, std::string& out)
{
    static constexpr std::pair<std::string_view, char> predefined[] = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto& [name, ch] : predefined)
        if (body == name) {
            out += ch;
            return true;
        }
    if (body.size() < 2 || body[0] != '#')
        return false;
    const bool hex = body[1] == 'x';
    const std::string_view digits = body.substr(hex ? 2 : 1);
    if (digits.empty() || digits.size() > 8)
        return false;
    unsigned long cp = 0;
    for (char c : digits) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return false;
        cp = cp * (hex ? 16 : 10) + static_cast<unsigned long>(d);
    }
    if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return false;
    text::AppendUtf8(out, static_cast<char32_t>(cp));
    return true;
}

} // namespace

std::string ReplaceXMLReferences(const std::string& text)
{
    if (text.find('&') == std::string::npos)
        return text;
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t amp = text.find('&', i);
        if (amp == std::string::npos) {
            out.append(text, i, std::string::npos);
            break;
        }
        out.append(text, i, amp - i);
        const std::size_t semi = text.find(';', amp + 1);
        if (semi != std::string::npos && semi - amp <= 12 &&
            ReferenceCharacter(std::string_view(text).substr(amp + 1, semi - amp - 1), out)) {
            i = semi + 1;
        } else {
            out += '&';
            i = amp + 1;
        }
    }
    return out;
}

} // namespace orvex
