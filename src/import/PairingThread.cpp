#include "import/PairingThread.h"

#include <new>

#include "core/Globals.h"
#include "core/OrvexException.h"
#include "pairing/ChannelLists.h"
#include "platform/Platform.h"
#include "text/Trim.h"
#include "xmltv/ElementTables.h"

namespace orvex {

TPairingThread::TPairingThread(IProgressReporter& reporter, int priority, TChannelLists& lists,
                               IDVBViewerConnector& connector)
    : TAbstractThread(reporter, priority, lists),
      FReportMemoryLeaks(Globals().ReportMemoryLeaksOnShutdown),
      FLink(RunError(), connector)
{
}

TPairingThread::~TPairingThread()
{
    WaitFor();
}

void TPairingThread::Execute()
{
    try {
        AddMessage("CHANNEL PAIRING LOG");
        if (FReportMemoryLeaks)
            AddMessage("ReportMemoryLeaksOnShutdown=1");
        if (!LoadPairings(PairingsFileName(), FLists.Pairs, PairingLink()) && !RunError().Failed() && !Cancelled())
            AddMessage("  This is not an Error: Going to create it!");
        if (Cancelled())
            return;
        FLink.CreateDVBViewerLink();
        CollectChannels();
        ReportStatistics();
    } catch (const std::exception& failure) {
        // The code is set first so that the report names the failure kind of this run.
        RunError().SetIfNone(TRunError::UnknownAnalysis);
        ReportException(failure);
    }
    FLink.DisconnectDVBViewer();
}

std::unique_ptr<TXMLTVChannel> TPairingThread::NewXMLTVChannel()
{
    return std::make_unique<TXMLTVChannel>();
}

void TPairingThread::AddXMLTVChannel(const std::string& id, const std::string& name, const std::string& language)
{
    // Every child of a programme registers its channel again, so the last record found answers most calls.
    if (!FLastChannel || FLastChannel->ID != id)
        FLastChannel = FLists.XMLTVChannels.Find(id);
    if (FLastChannel) {
        if (FLastChannel->DisplayName.empty()) {
            FLastChannel->DisplayName = name;
            FLastChannel->Language = language;
        }
        return;
    }
    std::unique_ptr<TXMLTVChannel> channel;
    try {
        channel = NewXMLTVChannel();
        channel->ID = id;
        channel->DisplayName = name;
        channel->Language = language;
    } catch (const std::bad_alloc&) {
        RunError().Set(TRunError::OutOfMemory);
        AddMessage("ERROR: Out of memory");
        return;
    }
    FLastChannel = FLists.XMLTVChannels.Add(std::move(channel));
}

void TPairingThread::CollectChannels()
{
    PlanReading(false);
    for (std::size_t i = 0; i < FFileNames.size(); ++i) {
        AnalyseFile(FFileNames[i], i);
        if (RunError().Failed() || Cancelled())
            break;
    }
    if (Cancelled())
        return;
    ReadDVBViewerChannelList();
    if (Cancelled())
        return;
    for (const auto& pair : FLists.Pairs)
        AddXMLTVChannel(pair->ID, "");
    if (!RunError().Failed())
        ValidatePairings(FLists.Pairs, FLists.DVBVChannels, PairingLink());
}

void TPairingThread::ReadDVBViewerChannelList()
{
    try {
        FLink.ConnectDVBViewer();
        FLink.ReadDVBViewerChannels(
            FLists.DVBVChannels, [this](const std::string& line) { AddMessage(line); }, [this] { return Cancelled(); });
    } catch (...) {
        FLink.DisconnectDVBViewer();
        throw;
    }
    FLink.DisconnectDVBViewer();
}

void TPairingThread::AnalyseFile(const std::string& fileName, std::size_t fileIndex)
{
    AddMessage("Processing: " + fileName);
    if (!platform::FileExists(fileName)) {
        RunError().Set(TRunError::FileNotFound);
        throw OrvexException("File not Found: " + fileName);
    }
    NodeDepth = -1;
    struct TReaderRelease {
        std::unique_ptr<TAbstractSaxXMLDocument>& Reader;
        ~TReaderRelease() { Reader.reset(); }
    } release{FXMLTVSaxReader};
    TAbstractSaxXMLDocument& reader = CreateReader(FJobSettings[fileIndex], fileName);
    reader.OnParseStartElement = [this](TAbstractSaxXMLDocument&, std::string_view name,
                                        const TSaxAttributes& attributes) { StartElement(name, attributes); };
    reader.OnParseText = [this](TAbstractSaxXMLDocument&, std::string_view text) { Text(text); };
    reader.OnParseEndElement = [this](TAbstractSaxXMLDocument&, std::string_view) { EndElement(); };
    reader.parseXML();
}

void TPairingThread::StartElement(std::string_view name, const TSaxAttributes& attributes)
{
    if (Cancelled())
        throw EAbort("Thread aborted");
    const int depthBefore = NodeDepth++;
    if (depthBefore == 0) {
        display_name.clear();
        displayNameLanguage.clear();
        Depth1ID = RootElementIndex(name);
        if (Depth1ID == reProgramme) {
            XMLTVID = attributes.Values("channel");
            if (XMLTVID.empty())
                ++stMissingChannelIDs;
            if (attributes.Values("start").empty())
                ++stMissingOrInvalidStartTimes;
            if (attributes.Values("stop").empty())
                ++stMissingOrInvalidStopTimes;
        } else if (Depth1ID == reChannel) {
            XMLTVID = attributes.Values("id");
            if (XMLTVID.empty())
                ++stMissingXMLTVIDs;
        }
        if (++stNodeCount % 100 == 0)
            ShowProgress(stNodeCount);
    } else if (NodeDepth == 2) {
        Depth2ID = ProgrammeElementIndex(name);
        DisplayNameText.clear();
        if (Depth2ID == peDisplayName)
            currentDisplayNameLanguage = attributes.Values("lang");
        if (Depth2ID == peDesc && !attributes.Values("lang").empty())
            ++stLanguageAttributes;
    }
}

void TPairingThread::Text(std::string_view text)
{
    if (NodeDepth == 2 && Depth1ID == reChannel && Depth2ID == peDisplayName)
        DisplayNameText.append(text);
}

void TPairingThread::EndElement()
{
    if (NodeDepth-- != 2)
        return;
    // The first display name with text of its own names the channel.
    if (Depth1ID == reChannel && Depth2ID == peDisplayName && display_name.empty()) {
        display_name = text::TrimXmlWhitespace(DisplayNameText);
        if (!display_name.empty())
            displayNameLanguage = currentDisplayNameLanguage;
    }
    AddXMLTVChannel(XMLTVID, display_name, displayNameLanguage);
}

void TPairingThread::ReportStatistics()
{
    ReportCommonStatistics();
    AddMessage("Language Attributes: " + std::to_string(stLanguageAttributes));
    AddMessage("Missing XMLTV IDs: " + std::to_string(stMissingXMLTVIDs));
    AddMessage("--------------Statistics----------------------");
}

} // namespace orvex
