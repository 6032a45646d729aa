#include "xmltv/PugixmlDomDocument.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <optional>
#include <utility>

#include <pugixml.hpp>

#include "core/OrvexException.h"
#include "xmltv/StringHelpers.h"
#include "xmltv/XMLFileBlocks.h"

namespace orvex {

namespace {

// The markup of a document as code units of its encoding (UTF-8 and the other byte encodings, UTF-16 or UTF-32,
// either byte order), enough to follow tags before the document is built.
class TUnits {
public:
    TUnits(const char* data, std::size_t size) : FData(reinterpret_cast<const unsigned char*>(data))
    {
        const auto at = [&](std::size_t i) { return i < size ? FData[i] : 0xFFu; };
        if ((at(0) == 0 && at(1) == 0) || (at(2) == 0 && at(3) == 0 && at(1) == 0)) {
            FWidth = 4;
            FBigEndian = at(0) == 0;
        } else if (at(0) == 0 || at(1) == 0 || (at(0) == 0xFE && at(1) == 0xFF) || (at(0) == 0xFF && at(1) == 0xFE)) {
            FWidth = 2;
            FBigEndian = at(0) == 0 || at(0) == 0xFE;
        }
        FCount = size / FWidth;
    }

    std::size_t Count() const { return FCount; }
    std::uint32_t operator[](std::size_t i) const
    {
        const unsigned char* u = FData + i * FWidth;
        std::uint32_t value = 0;
        for (std::size_t k = 0; k < FWidth; ++k)
            value |= static_cast<std::uint32_t>(u[FBigEndian ? FWidth - 1 - k : k]) << (8 * k);
        return value;
    }
    bool StartsWith(std::size_t i, std::string_view text) const
    {
        if (FCount - i < text.size())
            return false;
        for (std::size_t k = 0; k < text.size(); ++k)
            if ((*this)[i + k] != static_cast<unsigned char>(text[k]))
                return false;
        return true;
    }
    // The position after the next occurrence of text from i on; Count() when there is none.
    std::size_t After(std::size_t i, std::string_view text) const
    {
        for (; i < FCount; ++i)
            if (StartsWith(i, text))
                return i + text.size();
        return FCount;
    }

private:
    const unsigned char* FData;
    std::size_t FWidth = 1;
    bool FBigEndian = false;
    std::size_t FCount = 0;
};

// Follows the tags of a document without building it: the refusal reason for nesting deeper than kMaxElementDepth
// or an entity declaration, "" when neither occurs. Malformed markup is left to the parser.
std::string RefusalBeforeLoading(const char* data, std::size_t size)
{
    const TUnits u(data, size);
    const std::size_t n = u.Count();
    int depth = 0;
    std::size_t i = 0;
    while (i < n) {
        if (u[i] != '<') {
            ++i;
        } else if (u.StartsWith(i, "<!--")) {
            i = u.After(i + 4, "-->");
        } else if (u.StartsWith(i, "<![CDATA[")) {
            i = u.After(i + 9, "]]>");
        } else if (u.StartsWith(i, "<?")) {
            i = u.After(i + 2, "?>");
        } else if (u.StartsWith(i, "<!")) {
            int brackets = 0;
            std::uint32_t quote = 0;
            for (i += 2; i < n; ++i) {
                const std::uint32_t c = u[i];
                if (quote != 0) {
                    quote = c == quote ? 0 : quote;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '[') {
                    ++brackets;
                } else if (c == ']') {
                    --brackets;
                } else if (c == '>' && brackets <= 0) {
                    break;
                } else if (u.StartsWith(i, "<!ENTITY")) {
                    return EntityDeclarationError();
                }
            }
            ++i;
        } else if (u.StartsWith(i, "</")) {
            --depth;
            i = u.After(i + 2, ">");
        } else {
            std::uint32_t quote = 0;
            for (++i; i < n && (quote != 0 || u[i] != '>'); ++i)
                if (quote != 0)
                    quote = u[i] == quote ? 0 : quote;
                else if (u[i] == '"' || u[i] == '\'')
                    quote = u[i];
            if (i < n && u[i - 1] != '/' && ++depth > kMaxElementDepth)
                return ElementDepthError();
            ++i;
        }
    }
    return {};
}

// The whole content of a guide in one buffer from pugixml's allocator, grown as it fills when the size is not known
// beforehand (a compressed file).
class TLoadBuffer {
public:
    explicit TLoadBuffer(std::uint64_t expected)
    {
        Reserve(std::max<std::size_t>(static_cast<std::size_t>(expected), 1));
    }
    ~TLoadBuffer()
    {
        if (FData)
            pugi::get_memory_deallocation_function()(FData);
    }
    TLoadBuffer(const TLoadBuffer&) = delete;
    TLoadBuffer& operator=(const TLoadBuffer&) = delete;

    // Raises EDamagedData with tooLarge as its text once the content passes limit.
    void ReadAll(TXMLFileBlocks& file, std::uint64_t limit, const std::string& tooLarge)
    {
        for (;;) {
            if (FSize < FCapacity) {
                const std::size_t n = file.Read(FData + FSize, FCapacity - FSize);
                if (n == 0)
                    return;
                FSize += n;
                if (FSize > limit)
                    throw EDamagedData(tooLarge);
                continue;
            }
            // A full buffer grows only when more content follows: a plain file fills it exactly.
            char probe[4096];
            const std::size_t n = file.Read(probe, sizeof probe);
            if (n == 0)
                return;
            if (FSize + n > limit)
                throw EDamagedData(tooLarge);
            Reserve(static_cast<std::size_t>(
                std::min<std::uint64_t>(std::max(FCapacity * 2, TXMLFileBlocks::BlockSize), limit + 1)));
            std::memcpy(FData + FSize, probe, n);
            FSize += n;
        }
    }

    const char* Data() const { return FData; }
    std::size_t Size() const { return FSize; }
    // Line and column just after the content read so far, counted from 1.
    std::pair<std::int64_t, std::int64_t> EndPosition() const
    {
        const std::string_view text(FData, FSize);
        const std::size_t lastBreak = text.rfind('\n');
        const auto line = std::count(text.begin(), text.end(), '\n') + 1;
        const std::size_t column = lastBreak == std::string_view::npos ? FSize + 1 : FSize - lastBreak;
        return {static_cast<std::int64_t>(line), static_cast<std::int64_t>(column)};
    }
    // Hands the buffer over to its new owner.
    char* Release() { return std::exchange(FData, nullptr); }

private:
    void Reserve(std::size_t capacity)
    {
        auto* grown = static_cast<char*>(pugi::get_memory_allocation_function()(capacity));
        if (!grown)
            throw std::bad_alloc();
        if (FData) {
            std::memcpy(grown, FData, FSize);
            pugi::get_memory_deallocation_function()(FData);
        }
        FData = grown;
        FCapacity = capacity;
    }

    char* FData = nullptr;
    std::size_t FSize = 0;
    std::size_t FCapacity = 0;
};

} // namespace

pugi::xml_node TPugixmlDomDocument::JoinCharacterData(pugi::xml_node node, std::string& text) const
{
    text.assign(node.value());
    for (pugi::xml_node next = node.next_sibling(); next; next = next.next_sibling()) {
        const bool cdata = next.type() == pugi::node_cdata && !OnParseCData;
        const bool comment = next.type() == pugi::node_comment && !OnParseComment;
        if (next.type() != pugi::node_pcdata && !cdata && !comment)
            break;
        if (!comment)
            text.append(next.value());
        node = next;
    }
    return node;
}

TPugixmlDomDocument::TPugixmlDomDocument() : FXMLDocument(std::make_unique<pugi::xml_document>()) {}

TPugixmlDomDocument::~TPugixmlDomDocument() = default;

std::string TPugixmlDomDocument::GetEngineName() const
{
    return "Microsoft MSXML DOM";
}

void TPugixmlDomDocument::parseXML()
{
    if (OnParseStartDocument)
        OnParseStartDocument(*this);

    // The content goes into a buffer that the document then owns, so that its markup can be checked first.
    TXMLFileBlocks file(FileName, MaxUnpackedBytes);
    const std::string tooLarge = "the " + GetEngineName() + " engine reads at most " +
                                 std::to_string(MaxContentBytes >> 20) +
                                 " MiB of XML; choose the EasyXML SAX or OXml SAX engine for this file";
    if (file.ContentSize().value_or(0) > MaxContentBytes) {
        if (OnFatalError)
            OnFatalError(1, 1, tooLarge);
        return;
    }
    std::optional<TLoadBuffer> content;
    try {
        content.emplace(file.ContentSize().value_or(0));
        content->ReadAll(file, MaxContentBytes, tooLarge);
    } catch (const std::bad_alloc&) {
        throw OrvexException("Not enough memory to read \"" + FileName + "\"");
    } catch (const EDamagedData& damage) {
        if (OnFatalError) {
            const auto [line, column] = content->EndPosition();
            OnFatalError(line, column, damage.what());
        }
        return;
    }
    if (const std::string refusal = RefusalBeforeLoading(content->Data(), content->Size()); !refusal.empty())
        throw OrvexException("Cannot load XML file \"" + FileName + "\": " + refusal);
    const unsigned options = pugi::parse_default | pugi::parse_declaration | pugi::parse_comments;
    const std::size_t size = content->Size();
    const pugi::xml_parse_result loaded =
        FXMLDocument->load_buffer_inplace_own(content->Release(), size, options, pugi::encoding_auto);
    if (!loaded)
        throw OrvexException("Cannot load XML file \"" + FileName + "\": " + loaded.description() + " (offset " +
                             std::to_string(loaded.offset) + ")");
    if (OnBytesRead)
        OnBytesRead(file.FileBytesRead());

    if (OnParseProcessingInstruction) {
        std::string data;
        for (pugi::xml_node node = FXMLDocument->first_child(); node; node = node.next_sibling())
            if (node.type() == pugi::node_declaration) {
                data = AppendPseudoAttribute(data, "version", node.attribute("version").value());
                data = AppendPseudoAttribute(data, "encoding", node.attribute("encoding").value());
                data = AppendPseudoAttribute(data, "standalone", node.attribute("standalone").value());
                break;
            }
        OnParseProcessingInstruction(*this, "xml", data);
    }

    // Depth-first without recursion, so that deeply nested input cannot exhaust the stack.
    const pugi::xml_node root = FXMLDocument->document_element();
    TSaxAttributes attributes;
    std::string text;
    std::uint64_t runsCut = 0;
    pugi::xml_node node = root;
    while (node) {
        bool descend = false;
        switch (node.type()) {
        case pugi::node_element:
            if (OnParseStartElement) {
                attributes.Clear();
                for (const pugi::xml_attribute& a : node.attributes())
                    attributes.Add(a.name(), a.value());
                OnParseStartElement(*this, node.name(), attributes);
            }
            descend = static_cast<bool>(node.first_child());
            if (!descend && OnParseEndElement)
                OnParseEndElement(*this, node.name());
            break;
        case pugi::node_pcdata:
        case pugi::node_cdata:
            if (node.type() == pugi::node_cdata && OnParseCData) {
                OnParseCData(*this, node.value());
                break;
            }
            // A run of text and CDATA sections is one text event, as the streaming engines deliver it.
            node = JoinCharacterData(node, text);
            if (text.size() > kMaxTextRunBytes) {
                std::size_t keep = kMaxTextRunBytes;
                while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80)
                    --keep;
                text.resize(keep);
                ++runsCut;
            }
            if (OnParseText)
                OnParseText(*this, text);
            break;
        case pugi::node_comment:
            if (OnParseComment)
                OnParseComment(*this, node.value());
            break;
        default: break;
        }
        if (descend) {
            node = node.first_child();
            continue;
        }
        // Leave finished elements upwards until one has a next sibling.
        while (node != root && !node.next_sibling()) {
            node = node.parent();
            if (OnParseEndElement)
                OnParseEndElement(*this, node.name());
        }
        if (node == root)
            break;
        node = node.next_sibling();
    }
    FXMLDocument->reset();
    ReportTextRunsCut(runsCut);

    if (OnParseEndDocument)
        OnParseEndDocument(*this);
}

} // namespace orvex
