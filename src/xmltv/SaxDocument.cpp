/*
 * Builds the reader for the engine a job chooses and supplies what the readers share: attribute
 * lookup and the texts for refused documents. CreateXMLTVReader hands back the abstract type, so a
 * setting that only one engine has must be made before it returns.
 */
#include "xmltv/SaxDocument.h"

#include "core/StrStrings.h"
#include "xmltv/EasyXMLSaxXMLDocument.h"
#include "xmltv/IESaxXMLDocument.h"
#include "xmltv/OXmlSaxXMLDocument.h"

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
    // The scan stops at the first match; an attribute that is present but empty gives the same
    // result as a missing one.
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

std::unique_ptr<TAbstractSaxXMLDocument> CreateXMLTVReader(const TJobSettings& job)
{
    switch (job.XMLTVEngine) {
    case TXMLTVEngine::xeIE: return std::make_unique<TIESaxXMLDocument>();
    case TXMLTVEngine::xeEasyXML: return std::make_unique<TEasyXMLSaxXMLDocument>();
    case TXMLTVEngine::xeOXml:
    // An engine value outside the named cases also gets this reader.
    default: {
        auto reader = std::make_unique<TOXmlSaxXMLDocument>();
        reader->SetStrictXML(job.StrictXML);
        return reader;
    }
    }
}

std::string XMLTVReaderRecommendation(TXMLTVEngine engine)
{
    if (engine == TXMLTVEngine::xeIE)
        return "RECOMMENDED: Use the EasyXML SAX or OXml SAX XMLTV Reading Engine";
    return {};
}

} // namespace orvex
