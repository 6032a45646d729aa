#include "xmltv/SaxDocument.h"

#include <algorithm>

#include "core/Globals.h"
#include "core/StrStrings.h"
#include "xmltv/ExpatSaxDocument.h"
#include "xmltv/Libxml2SaxDocument.h"
#include "xmltv/PugixmlDomDocument.h"

namespace orvex {

std::string TSaxAttributes::Strings(std::size_t i) const
{
    std::string line;
    line.reserve(FItems[i].Name.size() + 1 + FItems[i].Value.size());
    line.append(FItems[i].Name).append("=").append(FItems[i].Value);
    return line;
}

std::string_view TSaxAttributes::Values(std::string_view name) const
{
    for (const TAttribute& a : FItems)
        if (SameText(a.Name, name))
            return a.Value;
    return {};
}

std::string ElementDepthError()
{
    return "Elements nested deeper than " + std::to_string(kMaxElementDepth) + " levels";
}

std::string EntityDeclarationError()
{
    return "Entity declarations are not allowed";
}

std::string UnpackedSizeError(std::uint64_t maxBytes)
{
    return "unpacked data exceeds " + std::to_string(maxBytes >> 20) + " MiB";
}

std::unique_ptr<TAbstractSaxXMLDocument> CreateXMLTVReader(const TJobSettings& job)
{
    std::unique_ptr<TAbstractSaxXMLDocument> reader;
    switch (job.XMLTVEngine) {
    case TXMLTVEngine::xeIE: reader = std::make_unique<TPugixmlDomDocument>(); break;
    case TXMLTVEngine::xeEasyXML: reader = std::make_unique<TExpatSaxDocument>(); break;
    case TXMLTVEngine::xeOXml:
    default: {
        auto oxml = std::make_unique<TLibxml2SaxDocument>();
        oxml->SetStrictXML(job.StrictXML);
        reader = std::move(oxml);
    }
    }
    reader->MaxUnpackedBytes = static_cast<std::uint64_t>(std::max(Globals().MaxUnpackedMB, 1)) << 20;
    return reader;
}

std::string XMLTVReaderRecommendation(TXMLTVEngine engine)
{
    if (engine == TXMLTVEngine::xeIE)
        return "RECOMMENDED: Use the EasyXML SAX or OXml SAX XMLTV Reading Engine";
    return {};
}

} // namespace orvex
