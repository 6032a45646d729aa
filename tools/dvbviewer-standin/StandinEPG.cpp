#include "StandinEPG.h"

#include <bit>
#include <cstring>

namespace standin {

namespace {

// Whether the four UTF-16 little-endian units in word are all below U+0080.
bool allAscii(std::uint64_t word)
{
    return (word & 0xFF80FF80FF80FF80ULL) == 0;
}

// The low bytes of the four units in word (each below U+0100), in order.
std::uint32_t lowBytes(std::uint64_t word)
{
    word = (word | (word >> 8)) & 0x0000FFFF0000FFFFULL;
    return static_cast<std::uint32_t>(word | (word >> 16));
}

// Whether two names are equal: an inline loop, as a call to strcmp costs more than these short names' bytes.
bool sameName(const char* a, const char* b)
{
    while (*a != '\0' && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

// The field among kProgrammeFields[from, to) that a name gives, or to for none.
std::size_t fieldOf(const char* name, std::size_t from, std::size_t to)
{
    for (std::size_t field = from; field < to; ++field)
        if (sameName(name, kProgrammeFields[field].data())) // the names are literals, so they end with a NUL
            return field;
    return to;
}

// Appends a programme's fields in one pass over its attributes and children. Like attribute(name) and
// child(name).child_value(), the first attribute or child of a name counts and a missing one gives "".
void appendFields(const pugi::xml_node programme, std::vector<std::string_view>& fields)
{
    const std::size_t row = fields.size();
    fields.resize(row + kProgrammeFields.size());
    unsigned found = 0;
    for (pugi::xml_attribute attribute = programme.first_attribute(); attribute;
         attribute = attribute.next_attribute()) {
        const std::size_t field = fieldOf(attribute.name(), 0, kAttributeFields);
        if (field < kAttributeFields && !(found & (1U << field))) {
            found |= 1U << field;
            fields[row + field] = attribute.value();
        }
    }
    for (pugi::xml_node child = programme.first_child(); child; child = child.next_sibling()) {
        const std::size_t field = fieldOf(child.name(), kAttributeFields, kProgrammeFields.size());
        if (field < kProgrammeFields.size() && !(found & (1U << field))) {
            found |= 1U << field;
            fields[row + field] = child.child_value();
        }
    }
}

} // namespace

bool decodeUtf16LE(std::basic_string_view<std::uint8_t> bytes, std::string& buffer, std::size_t& length,
                   std::string& error)
{
    if (bytes.size() % 2 != 0) {
        error = "odd number of bytes for UTF-16";
        return false;
    }
    // A unit takes at most three bytes of UTF-8, a surrogate pair four.
    if (buffer.size() < bytes.size() / 2 * 3)
        buffer.resize(bytes.size() / 2 * 3);
    char* to = buffer.data();
    // Writes a code point above U+007F (at most U+10FFFF, as UTF-16 gives no more) in place.
    const auto put = [&](char32_t cp) {
        if (cp < 0x800) {
            *to++ = static_cast<char>(0xC0 | (cp >> 6));
        } else if (cp < 0x10000) {
            *to++ = static_cast<char>(0xE0 | (cp >> 12));
            *to++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        } else {
            *to++ = static_cast<char>(0xF0 | (cp >> 18));
            *to++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            *to++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        }
        *to++ = static_cast<char>(0x80 | (cp & 0x3F));
    };
    std::size_t i = 0;
    if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE)
        i = 2;
    const auto unit = [&](std::size_t at) { return static_cast<char16_t>(bytes[at] | bytes[at + 1] << 8); };
    while (i < bytes.size()) {
        // Most of a guide is ASCII: four units at a time while they are.
        if constexpr (std::endian::native == std::endian::little) {
            std::uint64_t word = 0;
            if (i + sizeof word <= bytes.size()) {
                std::memcpy(&word, bytes.data() + i, sizeof word);
                if (allAscii(word)) {
                    const std::uint32_t low = lowBytes(word);
                    std::memcpy(to, &low, sizeof low);
                    to += sizeof low;
                    i += sizeof word;
                    continue;
                }
            }
        }
        // Otherwise unit by unit up to the end of those four.
        for (const std::size_t end = std::min(i + 8, bytes.size()); i < end; i += 2) {
            const char16_t u = unit(i);
            if (u < 0x80) {
                *to++ = static_cast<char>(u);
            } else if (u < 0x800) {
                *to++ = static_cast<char>(0xC0 | (u >> 6));
                *to++ = static_cast<char>(0x80 | (u & 0x3F));
            } else if (u >= 0xD800 && u <= 0xDBFF) {
                if (i + 3 >= bytes.size() || unit(i + 2) < 0xDC00 || unit(i + 2) > 0xDFFF) {
                    error = "unpaired surrogate at byte " + std::to_string(i);
                    return false;
                }
                put(0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(unit(i + 2)) - 0xDC00));
                i += 2;
            } else if (u >= 0xDC00 && u <= 0xDFFF) {
                error = "unpaired surrogate at byte " + std::to_string(i);
                return false;
            } else {
                put(u);
            }
        }
    }
    length = static_cast<std::size_t>(to - buffer.data());
    return true;
}

bool parseEPGDocument(char* text, std::size_t length, bool keepText, EPGDocument& document, std::string& error)
{
    constexpr unsigned kOptions = pugi::parse_default | pugi::parse_ws_pcdata;
    const pugi::xml_parse_result parsed =
        keepText ? document.xml.load_buffer(text, length, kOptions, pugi::encoding_utf8)
                 : document.xml.load_buffer_inplace(text, length, kOptions, pugi::encoding_utf8);
    if (!parsed) {
        error = std::string("not XML: ") + parsed.description() + " at offset " + std::to_string(parsed.offset);
        return false;
    }
    const pugi::xml_node root = document.xml.document_element();
    if (std::string(root.name()) != "epg") {
        error = "the root element is \"" + std::string(root.name()) + "\", not \"epg\"";
        return false;
    }
    document.generator = root.attribute("Generator").value();
    document.version = root.attribute("Version").value();
    document.fields.clear();
    for (const pugi::xml_node p : root.children("programme"))
        appendFields(p, document.fields);
    return true;
}

} // namespace standin
