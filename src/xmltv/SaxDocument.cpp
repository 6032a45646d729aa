/*
 * Chooses and configures the parsing engine for a job, and keeps the attribute lookup and the
 * wording of refusals in one place for the engines to use. The caller still has to set the file
 * name and handlers on the reader it gets.
 */
#include "xmltv/SaxDocument.h"

#include <algorithm>

#include "core/Globals.h"
#include "core/StrStrings.h"
#include "xmltv/ExpatSaxDocument.h"
#include "xmltv/Libxml2SaxDocument.h"
#include "xmltv/PugixmlDomDocument.h"

namespace orvex {

std::string SaxAttributes::strings(std::size_t i) const
{
    std::string line;
    line.reserve(m_items[i].name.size() + 1 + m_items[i].value.size());
    line.append(m_items[i].name).append("=").append(m_items[i].value);
    return line;
}

std::string_view SaxAttributes::values(std::string_view name) const
{
    // An absent attribute and one with an empty value look the same to the caller.
    for (const Attribute& a : m_items)
        if (sameText(a.name, name))
            return a.value;
    return {};
}

std::string elementDepthError()
{
    return "Elements nested deeper than " + std::to_string(kMaxElementDepth) + " levels";
}

std::string entityDeclarationError()
{
    return "Entity declarations are not allowed";
}

std::string unpackedSizeError(std::uint64_t maxBytes)
{
    return "unpacked data exceeds " + std::to_string(maxBytes >> 20) + " MiB";
}

std::unique_ptr<AbstractSaxXMLDocument> createXMLTVReader(const JobSettings& job)
{
    std::unique_ptr<AbstractSaxXMLDocument> reader;
    switch (job.xmltvEngine) {
    case XMLTVEngine::IE: reader = std::make_unique<PugixmlDomDocument>(); break;
    case XMLTVEngine::EasyXML: reader = std::make_unique<ExpatSaxDocument>(); break;
    // An engine value outside the known ones also ends up here.
    case XMLTVEngine::OXml:
    default: {
        auto oxml = std::make_unique<Libxml2SaxDocument>();
        oxml->setStrictXML(job.strictXML);
        reader = std::move(oxml);
    }
    }
    // A setting of zero or less still allows 1 MiB. Widening before the shift matters: 8192 MiB is
    // 8 GiB, too large for 32 bits.
    reader->m_maxUnpackedBytes = static_cast<std::uint64_t>(std::max(globals().maxUnpackedMB, 1)) << 20;
    return reader;
}

std::string xmltvReaderRecommendation(XMLTVEngine engine)
{
    if (engine == XMLTVEngine::IE)
        return "RECOMMENDED: Use the EasyXML SAX or OXml SAX XMLTV Reading Engine";
    return {};
}

} // namespace orvex
