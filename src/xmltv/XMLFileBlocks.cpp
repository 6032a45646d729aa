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
class UnpackLimitSource final : public ByteSource {
public:
    UnpackLimitSource(std::unique_ptr<ByteSource> source, std::uint64_t maxBytes)
        : m_source(std::move(source)), m_maxBytes(maxBytes)
    {
    }

    std::size_t read(char* buffer, std::size_t size) override
    {
        const std::size_t n = m_source->read(buffer, size);
        m_unpacked += n;
        if (m_unpacked > m_maxBytes)
            throw EDamagedData(unpackedSizeError(m_maxBytes));
        return n;
    }
    std::uint64_t consumed() const override { return m_source->consumed(); }

private:
    std::unique_ptr<ByteSource> m_source;
    std::uint64_t m_maxBytes;
    std::uint64_t m_unpacked = 0;
};

} // namespace

XMLFileBlocks::XMLFileBlocks(const std::string& fileName, std::uint64_t maxUnpackedBytes)
{
    auto file = std::make_unique<FileSource>(fileName);
    const Compression compression = detectCompression(file->peek(kCompressionMagicSize));
    if (compression != Compression::None) {
        m_source = std::make_unique<ReadAheadSource>(
            std::make_unique<UnpackLimitSource>(unpackedSource(compression, std::move(file)), maxUnpackedBytes),
            kBlockSize);
        return;
    }
    m_contentSize = file->size();
    if (m_contentSize && *m_contentSize < kBlockSize) {
        m_suggestedBlockSize = std::max<std::size_t>(static_cast<std::size_t>(*m_contentSize) + 1, 4096);
        m_source = std::move(file);
        return;
    }
    // A large file is read on a thread of its own too, so the parser does not wait for the disk or the copy out of
    // the page cache; the reader gets the same blocks either way.
    m_source = std::make_unique<ReadAheadSource>(std::move(file), kBlockSize);
}

XMLFileBlocks::~XMLFileBlocks() = default;

std::size_t XMLFileBlocks::read(char* buffer, std::size_t size)
{
    return m_source->read(buffer, size);
}

TextRun::Kept TextRun::takeWithLimits(const char* s, std::size_t len)
{
    Kept kept;
    if (m_onlyWhiteSpace) {
        while (kept.restFrom < len && text::isXmlWhitespace(s[kept.restFrom]))
            ++kept.restFrom;
        kept.blanks = m_size < kMaxBlankBytes ? std::min(kept.restFrom, kMaxBlankBytes - m_size) : 0;
        m_size += kept.blanks;
        if (kept.restFrom == len)
            return kept;
        m_onlyWhiteSpace = false;
    }
    kept.rest = len - kept.restFrom;
    const std::size_t room = kMaxTextRunBytes - std::min(m_size, kMaxTextRunBytes);
    if (kept.rest > room) {
        // Cut before a UTF-8 continuation byte, never inside a character.
        kept.rest = room;
        while (kept.rest > 0 && (static_cast<unsigned char>(s[kept.restFrom + kept.rest]) & 0xC0) == 0x80)
            --kept.rest;
        if (!m_cut) {
            m_cut = true;
            ++m_runsCut;
        }
    }
    m_size += kept.rest;
    return kept;
}

namespace {

// The character a reference body (between "&" and ";") stands for; false when it is not one we replace.
bool referenceCharacter(std::string_view body, std::string& out)
{
    static constexpr std::pair<std::string_view, char> kPredefined[] = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto& [name, ch] : kPredefined)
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
    text::appendUtf8(out, static_cast<char32_t>(cp));
    return true;
}

} // namespace

std::string replaceXMLReferences(const std::string& text)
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
            referenceCharacter(std::string_view(text).substr(amp + 1, semi - amp - 1), out)) {
            i = semi + 1;
        } else {
            out += '&';
            i = amp + 1;
        }
    }
    return out;
}

} // namespace orvex
