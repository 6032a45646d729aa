/*
 * Turns a whole XML file into handler calls by way of a pugixml tree. The content is read into one
 * LoadBuffer under a size limit, its raw markup is scanned for reasons to refuse it, and only then
 * is the buffer given to the document, which parses it in place. A loop over the finished tree
 * fires the element, text and comment events. Content that is too large or damaged ends in
 * m_onFatalError and a plain return, while refused or malformed markup throws.
 */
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
class Units {
public:
    // The first four bytes settle width and byte order. Bytes 3C 00 3F 00 give width 2, low byte
    // first; 00 00 00 3C gives width 4, high byte first. Positions past the end count as 0xFF, so
    // very short input is not mistaken for a wide encoding.
    Units(const char* data, std::size_t size) : m_data(reinterpret_cast<const unsigned char*>(data))
    {
        const auto at = [&](std::size_t i) { return i < size ? m_data[i] : 0xFFu; };
        if ((at(0) == 0 && at(1) == 0) || (at(2) == 0 && at(3) == 0 && at(1) == 0)) {
            m_width = 4;
            m_bigEndian = at(0) == 0;
        } else if (at(0) == 0 || at(1) == 0 || (at(0) == 0xFE && at(1) == 0xFF) || (at(0) == 0xFF && at(1) == 0xFE)) {
            m_width = 2;
            m_bigEndian = at(0) == 0 || at(0) == 0xFE;
        }
        // Only whole units count. A leftover partial unit is ignored, which keeps operator[]
        // inside the buffer for each index below m_count.
        m_count = size / m_width;
    }

    std::size_t count() const { return m_count; }
    std::uint32_t operator[](std::size_t i) const
    {
        // Assembles the unit from its low byte upwards. For the big-endian pair 00 3C, k = 0 takes
        // the second byte and k = 1 the first, giving 0x3C.
        const unsigned char* u = m_data + i * m_width;
        std::uint32_t value = 0;
        for (std::size_t k = 0; k < m_width; ++k)
            value |= static_cast<std::uint32_t>(u[m_bigEndian ? m_width - 1 - k : k]) << (8 * k);
        return value;
    }
    bool startsWith(std::size_t i, std::string_view text) const
    {
        // i must not exceed m_count, because the unsigned subtraction would wrap around and let
        // the comparison run past the data.
        if (m_count - i < text.size())
            return false;
        for (std::size_t k = 0; k < text.size(); ++k)
            if ((*this)[i + k] != static_cast<unsigned char>(text[k]))
                return false;
        return true;
    }
    // The position after the next occurrence of text from i on; Count() when there is none.
    std::size_t after(std::size_t i, std::string_view text) const
    {
        for (; i < m_count; ++i)
            if (startsWith(i, text))
                return i + text.size();
        return m_count;
    }

private:
    const unsigned char* m_data;
    std::size_t m_width = 1;
    bool m_bigEndian = false;
    std::size_t m_count = 0;
};

// Follows the tags of a document without building it: the refusal reason for nesting deeper than kMaxElementDepth
// or an entity declaration, "" when neither occurs. Malformed markup is left to the parser.
std::string refusalBeforeLoading(const char* data, std::size_t size)
{
    const Units u(data, size);
    const std::size_t n = u.count();
    int depth = 0;
    std::size_t i = 0;
    while (i < n) {
        if (u[i] != '<') {
            ++i;
        } else if (u.startsWith(i, "<!--")) {
            // Comments and CDATA sections are recognised before the general "<!" case, which would
            // match them too. Tags inside them are skipped and do not change the depth. An
            // unterminated one moves i to the end and finishes the scan.
            i = u.after(i + 4, "-->");
        } else if (u.startsWith(i, "<![CDATA[")) {
            i = u.after(i + 9, "]]>");
        } else if (u.startsWith(i, "<?")) {
            i = u.after(i + 2, "?>");
        } else if (u.startsWith(i, "<!")) {
            // A ">" ends the declaration only outside quotes and outside the bracketed subset. In
            // <!DOCTYPE tv [<!ELEMENT tv ANY>]> the first ">" is met with brackets at 1 and passed
            // over; the second ends the loop.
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
                } else if (u.startsWith(i, "<!ENTITY")) {
                    return entityDeclarationError();
                }
            }
            ++i;
        } else if (u.startsWith(i, "</")) {
            --depth;
            i = u.after(i + 2, ">");
        } else {
            // Quotes are tracked so that a ">" inside an attribute value, as in <a b="x>y">, does
            // not end the tag early.
            std::uint32_t quote = 0;
            for (++i; i < n && (quote != 0 || u[i] != '>'); ++i)
                if (quote != 0)
                    quote = u[i] == quote ? 0 : quote;
                else if (u[i] == '"' || u[i] == '\'')
                    quote = u[i];
            // A self-closing tag opens no level and leaves depth alone. With the limit at 256, the
            // 256th nested start tag passes and the 257th is refused. A tag cut off by the end of
            // the data is not counted.
            if (i < n && u[i - 1] != '/' && ++depth > kMaxElementDepth)
                return elementDepthError();
            ++i;
        }
    }
    return {};
}

// The whole content of a guide in one buffer from pugixml's allocator, grown as it fills when the size is not known
// beforehand (a compressed file).
class LoadBuffer {
public:
    // An expected size of 0 means unknown. One byte is still allocated, so the allocator is never
    // asked for an empty block.
    explicit LoadBuffer(std::uint64_t expected)
    {
        reserve(std::max<std::size_t>(static_cast<std::size_t>(expected), 1));
    }
    ~LoadBuffer()
    {
        // Memory must go back through pugixml's own function, since it came from the matching
        // allocator. After release() the pointer is null and nothing is freed here.
        if (m_data)
            pugi::get_memory_deallocation_function()(m_data);
    }
    LoadBuffer(const LoadBuffer&) = delete;
    LoadBuffer& operator=(const LoadBuffer&) = delete;

    // Raises EDamagedData with tooLarge as its text once the content passes limit.
    void readAll(XMLFileBlocks& file, std::uint64_t limit, const std::string& tooLarge)
    {
        for (;;) {
            if (m_size < m_capacity) {
                const std::size_t n = file.read(m_data + m_size, m_capacity - m_size);
                if (n == 0)
                    return;
                m_size += n;
                // Checked after each read, so at most the current buffer's worth of content is
                // taken in before an overrun is noticed.
                if (m_size > limit)
                    throw EDamagedData(tooLarge);
                continue;
            }
            // A full buffer grows only when more content follows: a plain file fills it exactly.
            char probe[4096];
            const std::size_t n = file.read(probe, sizeof probe);
            if (n == 0)
                return;
            if (m_size + n > limit)
                throw EDamagedData(tooLarge);
            // Doubling keeps the number of copies low, and the cap of limit + 1 avoids memory that
            // could never be used: with a limit of 1 GiB, a full 600 MiB buffer grows to 1 GiB
            // plus one byte, not to 1200 MiB. The check above guarantees that the probed bytes fit
            // under that cap.
            reserve(static_cast<std::size_t>(
                std::min<std::uint64_t>(std::max(m_capacity * 2, XMLFileBlocks::kBlockSize), limit + 1)));
            std::memcpy(m_data + m_size, probe, n);
            m_size += n;
        }
    }

    const char* data() const { return m_data; }
    std::size_t size() const { return m_size; }
    // Line and column just after the content read so far, counted from 1.
    std::pair<std::int64_t, std::int64_t> endPosition() const
    {
        const std::string_view text(m_data, m_size);
        const std::size_t lastBreak = text.rfind('\n');
        const auto line = std::count(text.begin(), text.end(), '\n') + 1;
        const std::size_t column = lastBreak == std::string_view::npos ? m_size + 1 : m_size - lastBreak;
        return {static_cast<std::int64_t>(line), static_cast<std::int64_t>(column)};
    }
    // Hands the buffer over to its new owner.
    char* release() { return std::exchange(m_data, nullptr); }

private:
    void reserve(std::size_t capacity)
    {
        // The old block is kept until the new one exists, so a failed allocation leaves the
        // content intact for the destructor to free.
        auto* grown = static_cast<char*>(pugi::get_memory_allocation_function()(capacity));
        if (!grown)
            throw std::bad_alloc();
        if (m_data) {
            std::memcpy(grown, m_data, m_size);
            pugi::get_memory_deallocation_function()(m_data);
        }
        m_data = grown;
        m_capacity = capacity;
    }

    char* m_data = nullptr;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};

} // namespace

pugi::xml_node PugixmlDomDocument::joinCharacterData(pugi::xml_node node, std::string& text) const
{
    // With neither a CDATA nor a comment handler, a<!--x-->b<![CDATA[c]]> gives "abc" and returns
    // the CDATA node, so the caller goes on behind the run. With a comment handler the run stops
    // at "a", and "bc" becomes a second text event after the comment.
    text.assign(node.value());
    for (pugi::xml_node next = node.next_sibling(); next; next = next.next_sibling()) {
        const bool cdata = next.type() == pugi::node_cdata && !m_onParseCData;
        const bool comment = next.type() == pugi::node_comment && !m_onParseComment;
        if (next.type() != pugi::node_pcdata && !cdata && !comment)
            break;
        if (!comment)
            text.append(next.value());
        node = next;
    }
    return node;
}

PugixmlDomDocument::PugixmlDomDocument() : m_xmlDocument(std::make_unique<pugi::xml_document>()) {}

PugixmlDomDocument::~PugixmlDomDocument() = default;

std::string PugixmlDomDocument::getEngineName() const
{
    return "Microsoft MSXML DOM";
}

void PugixmlDomDocument::parseXML()
{
    // Fires before the file is opened, so a start event is no promise of an end event: failed
    // loads leave without one.
    if (m_onParseStartDocument)
        m_onParseStartDocument(*this);

    // The content goes into a buffer that the document then owns, so that its markup can be checked first.
    XMLFileBlocks file(m_fileName, m_maxUnpackedBytes);
    const std::string tooLarge = "the " + getEngineName() + " engine reads at most " +
                                 std::to_string(m_maxContentBytes >> 20) +
                                 " MiB of XML; choose the EasyXML SAX or OXml SAX engine for this file";
    // A size known beforehand is refused here without allocating anything. An unknown size counts
    // as 0 and is caught while reading.
    if (file.contentSize().value_or(0) > m_maxContentBytes) {
        if (m_onFatalError)
            m_onFatalError(1, 1, tooLarge);
        return;
    }
    // Declared outside the try block because the damage handler still needs the bytes read so far
    // to work out the position. Only reading raises EDamagedData, so content has a value there.
    std::optional<LoadBuffer> content;
    try {
        content.emplace(file.contentSize().value_or(0));
        content->readAll(file, m_maxContentBytes, tooLarge);
    } catch (const std::bad_alloc&) {
        throw OrvexException("Not enough memory to read \"" + m_fileName + "\"");
    } catch (const EDamagedData& damage) {
        if (m_onFatalError) {
            const auto [line, column] = content->endPosition();
            m_onFatalError(line, column, damage.what());
        }
        return;
    }
    // This has to come before the in-place parse, which takes the buffer away and rewrites it.
    if (const std::string refusal = refusalBeforeLoading(content->data(), content->size()); !refusal.empty())
        throw OrvexException("Cannot load XML file \"" + m_fileName + "\": " + refusal);
    // pugixml's defaults drop the declaration and comments, so both are requested. Text nodes of
    // white space alone stay dropped.
    const unsigned options = pugi::parse_default | pugi::parse_declaration | pugi::parse_comments;
    const std::size_t size = content->size();
    // From here the document owns the buffer, and names and values in the tree may point into it.
    const pugi::xml_parse_result loaded =
        m_xmlDocument->load_buffer_inplace_own(content->release(), size, options, pugi::encoding_auto);
    if (!loaded)
        throw OrvexException("Cannot load XML file \"" + m_fileName + "\": " + loaded.description() + " (offset " +
                             std::to_string(loaded.offset) + ")");
    if (m_onBytesRead)
        m_onBytesRead(file.fileBytesRead());

    if (m_onParseProcessingInstruction) {
        // The event is sent even when the document has no declaration; data is then empty.
        std::string data;
        for (pugi::xml_node node = m_xmlDocument->first_child(); node; node = node.next_sibling())
            if (node.type() == pugi::node_declaration) {
                data = appendPseudoAttribute(data, "version", node.attribute("version").value());
                data = appendPseudoAttribute(data, "encoding", node.attribute("encoding").value());
                data = appendPseudoAttribute(data, "standalone", node.attribute("standalone").value());
                break;
            }
        m_onParseProcessingInstruction(*this, "xml", data);
    }

    // Depth-first without recursion, so that deeply nested input cannot exhaust the stack.
    const pugi::xml_node root = m_xmlDocument->document_element();
    SaxAttributes attributes;
    std::string text;
    std::uint64_t runsCut = 0;
    pugi::xml_node node = root;
    while (node) {
        bool descend = false;
        switch (node.type()) {
        case pugi::node_element:
            if (m_onParseStartElement) {
                attributes.clear();
                for (const pugi::xml_attribute& a : node.attributes())
                    attributes.add(a.name(), a.value());
                m_onParseStartElement(*this, node.name(), attributes);
            }
            // An element with children gets its end event later, on the way back up. A childless
            // one gets it at once.
            descend = static_cast<bool>(node.first_child());
            if (!descend && m_onParseEndElement)
                m_onParseEndElement(*this, node.name());
            break;
        case pugi::node_pcdata:
        case pugi::node_cdata:
            if (node.type() == pugi::node_cdata && m_onParseCData) {
                m_onParseCData(*this, node.value());
                break;
            }
            // A run of text and CDATA sections is one text event, as the streaming engines deliver it.
            node = joinCharacterData(node, text);
            if (text.size() > kMaxTextRunBytes) {
                // Moves the cut back to the start of a UTF-8 character. If a two-byte character
                // begins at 1048575, the byte at 1048576 is its continuation, so keep drops to
                // 1048575 and the whole character goes.
                std::size_t keep = kMaxTextRunBytes;
                while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80)
                    --keep;
                text.resize(keep);
                ++runsCut;
            }
            if (m_onParseText)
                m_onParseText(*this, text);
            break;
        case pugi::node_comment:
            if (m_onParseComment)
                m_onParseComment(*this, node.value());
            break;
        default: break;
        }
        if (descend) {
            node = node.first_child();
            continue;
        }
        // Leave finished elements upwards until one has a next sibling.
        while (node != root && !node.next_sibling()) {
            // In <a><b>x</b></a>, the text has no next sibling, so the climb ends b and then a. It
            // stops at the root, so comments following the root element are not reported.
            node = node.parent();
            if (m_onParseEndElement)
                m_onParseEndElement(*this, node.name());
        }
        if (node == root)
            break;
        node = node.next_sibling();
    }
    // Frees the tree and its buffer before the closing events. Views passed to earlier handlers
    // are invalid from here on.
    m_xmlDocument->reset();
    reportTextRunsCut(runsCut);

    if (m_onParseEndDocument)
        m_onParseEndDocument(*this);
}

} // namespace orvex
