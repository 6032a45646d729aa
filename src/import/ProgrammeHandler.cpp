#include "import/ProgrammeHandler.h"

#include "core/OrvexException.h"
#include "core/StrStrings.h"
#include "format/EPGParse.h"
#include "import/EPGDelivery.h"
#include "import/ImportReport.h"
#include "import/StartTimes.h"
#include "pairing/PairingRun.h"
#include "text/Trim.h"
#include "xmltv/ElementTables.h"
#include "xmltv/StringHelpers.h"

namespace orvex {

namespace {

// Values are compared with all XML white space trimmed, so that pretty-printed values match.
bool Equals(std::string_view text, std::string_view word)
{
    return SameText(text::TrimXmlWhitespace(text), word);
}

// The four flag elements pass their element code as the flag bit.
static_assert(int{pePreviouslyShown} == int{ibPreviouslyShown} && int{pePremiere} == int{ibPremiere} &&
              int{peLastChance} == int{ibLastChance} && int{peNew} == int{ibNew});

struct TSoundFlag {
    const char* Value;
    TIconBit Bit;
};
constexpr TSoundFlag kSoundFlags[] = {{"mono", ibMono},         {"stereo", ibStereo},
                                      {"dolby", ibDolby},       {"dolby digital", ibDolbyDigital},
                                      {"surround", ibSurround}, {"bilingual", ibBilingual}};

} // namespace

TProgrammeHandler::TProgrammeHandler(TEPGParse& parse, TImportCounters& counters, const TChannelPairList& pairs,
                                     std::function<bool()> stopRequested,
                                     std::function<void(std::uint64_t)> showProgress)
    : FParse(parse),
      FCounters(counters),
      FPairs(pairs),
      FStopRequested(std::move(stopRequested)),
      FShowProgress(std::move(showProgress))
{
}

void TProgrammeHandler::BeginFile(const TJobSettings& job, const TAllStartTimes* startTimes, TEPGDelivery& delivery)
{
    FJob = &job;
    FStartTimes = startTimes;
    FDelivery = &delivery;
    NodeDepth = -1;
    NotUseDepth1Node = true;
}

void TProgrammeHandler::StartElement(std::string_view name, const TSaxAttributes& attributes)
{
    const int d = NodeDepth++;
    if (d == 0) {
        NotUseDepth1Node = name != "programme";
        if (!NotUseDepth1Node)
            StartProgramme(attributes);
        return;
    }
    if (NodeDepth == 2) {
        ++FCounters.stDepth2NodeCount;
        if (NotUseDepth1Node)
            return;
        NodeText.clear();
        Depth2ID = ProgrammeElementIndex(name);
        switch (Depth2ID) {
        case peTitle:
        case peSubTitle:
        case peDesc:
        case peCategory: AttributeValue = attributes.Values("lang"); break;
        case peLength: AttributeValue = attributes.Values("units"); break;
        case peEpisodeNum: AttributeValue = attributes.Values("system"); break;
        case peSubtitles: AttributeValue = attributes.Values("type"); break;
        case peRating: AttributeValue = attributes.Values("system"); break;
        case peIcon: AttributeValue = attributes.Values("src"); break;
        case peReview: AttributeValue = attributes.Values("type"); break;
        default: break;
        }
    } else if (NodeDepth == 3 && !NotUseDepth1Node) {
        GrandchildText.clear();
        Depth3ID = SubElementIndex(name);
        if (Depth3ID == seActor)
            role = attributes.Values("role");
    }
}

void TProgrammeHandler::StartProgramme(const TSaxAttributes& attributes)
{
    if (++FCounters.stNodeCount % 100 == 0)
        FShowProgress(FCounters.stNodeCount);
    TEPGParse& p = FParse;
    p.XMLTVID = attributes.Values("channel");
    if (p.XMLTVID.empty()) {
        ++FCounters.stMissingChannelIDs;
        NotUseDepth1Node = true;
        return;
    }
    NotUseDepth1Node = IsChannelUnpaired(FPairs, p.XMLTVID);
    if (NotUseDepth1Node) {
        if (FReport)
            FReport->Unpaired(p.XMLTVID);
        return;
    }

    p.strStart = attributes.Values("start");
    if (!ParseXMLTVTime(p.strStart, p.Start, FJob->UsePCTimeZone)) {
        ++FCounters.stMissingOrInvalidStartTimes;
        ReportDropped(TDropReason::NoStart);
        NotUseDepth1Node = true;
        return;
    }
    p.strStop = attributes.Values("stop");
    TDateTime stop = 0;
    if (!ParseXMLTVTime(p.strStop, stop, FJob->UsePCTimeZone)) {
        if (!FJob->CalculateMissingStopTimes || !FStartTimes) {
            ++FCounters.stMissingOrInvalidStopTimes;
            ReportDropped(TDropReason::BadStop);
            NotUseDepth1Node = true;
            return;
        }
        switch (
            FStartTimes->GetStopTime(p.XMLTVID, p.strStart, p.strStop, stop, FJob->MaxDuration, FJob->MaxDurationIs)) {
        case TCalcStopTimeResult::crNormal: ++FCounters.stNormal; break;
        case TCalcStopTimeResult::crTruncated: ++FCounters.stTruncated; break;
        default:
            ++FCounters.stIgnored;
            ReportDropped(TDropReason::BadStop);
            NotUseDepth1Node = true;
            return;
        }
    }
    p.Duration = stop - p.Start;
    ShiftXMLTVTime(p.strStart, p.Start, FJob->TimezoneMinutes);
    ShiftXMLTVTime(p.strStop, stop, FJob->TimezoneMinutes);
    p.EventID = EventIDFromTime(p.Start);
    p.InitializeForNewProgramme();
}

void TProgrammeHandler::ReportDropped(TDropReason reason)
{
    if (!FReport)
        return;
    int index = 0;
    while (const TChannelPair* pair = FPairs.NextPairOf(FParse.XMLTVID, index))
        FReport->Dropped(*pair, reason);
}

void TProgrammeHandler::Text(std::string_view text)
{
    if (NotUseDepth1Node)
        return;
    // Text of the programme itself and of deeper elements (an actor's image, an extension inside a description)
    // belongs to no collected element.
    if (NodeDepth == 2)
        NodeText.append(text);
    else if (NodeDepth == 3)
        GrandchildText.append(text);
}

void TProgrammeHandler::EndElement()
{
    if (FStopRequested())
        throw EAbort("Process aborted");
    if (!NotUseDepth1Node) {
        if (NodeDepth == 1) {
            FParse.Format();
            int index = 0;
            bool counted = false;
            while (const TChannelPair* pair = FPairs.NextPairOf(FParse.XMLTVID, index)) {
                ++FCounters.stPairedCount;
                if (FReport && !counted) {
                    const TTextList& languages = FParse.manTitle.pLanguages;
                    FReport->Language(languages.empty() ? std::string_view() : std::string_view(languages[0]));
                    counted = true;
                }
                const TEPGDelivery::TDelivered delivered = FDelivery->DeliverProgramme(*pair, FParse);
                if (FReport && delivered.Delivered)
                    FReport->Delivered(*pair, delivered.Start, delivered.Stop);
                else if (FReport)
                    FReport->Dropped(*pair, TDropReason::OutsideWindow);
            }
            if (FDelivery->ItemsBuffered() > FDelivery->ChunkSize())
                FDelivery->FlushChunk();
        } else if (NodeDepth == 2) {
            EndChild();
        } else if (NodeDepth == 3) {
            ++FCounters.stDepth3NodeCount;
            EndGrandchild();
        }
    }
    --NodeDepth;
}

void TProgrammeHandler::EndChild()
{
    TEPGParse& p = FParse;
    const std::string_view text = text::TrimXmlWhitespace(NodeText);
    const std::string& attribute = AttributeValue;
    switch (Depth2ID) {
    case peTitle: p.manTitle.Add2(text, attribute); break;
    case peSubTitle: p.manEvent.Add2(text, attribute); break;
    case peDesc: p.manDescription.Add2(text, attribute); break;
    case peCategory: p.Category.Add2(text, attribute); break;
    case peDate: p.Date.Add(text); break;
    case peLanguage: p.Language.Add(text); break;
    case peOrigLanguage: p.OriginalLanguage.Add(text); break;
    case peLength: p.ProgramLength.Add2(text, attribute); break;
    case peCountry: p.Country.Add(text); break;
    case peEpisodeNum:
        if (Equals(attribute, "onscreen"))
            p.EpisodeOnScreen.Add(text);
        if (Equals(attribute, "xmltv_ns"))
            p.Episode_xmltv_ns.Add(text);
        if (Equals(attribute, p.OpenEpisode.System))
            p.OpenEpisode.Add(text);
        break;
    case pePreviouslyShown:
    case pePremiere:
    case peLastChance:
    case peNew: p.IconManager.Add(Depth2ID); break;
    case peSubtitles:
        if (attribute == "teletext")
            p.IconManager.Add(ibTeletextSubtitles);
        else if (attribute == "onscreen")
            p.IconManager.Add(ibOnscreenSubtitles);
        else if (attribute == "deaf-signed")
            p.IconManager.Add(ibDeafSignedSubtitles);
        break;
    case peIcon: p.IconUrl.Add(attribute); break;
    case peReview:
        if (Equals(attribute, "url"))
            p.ReviewUrl.Add(text);
        break;
    default: break;
    }
}

void TProgrammeHandler::EndGrandchild()
{
    TEPGParse& p = FParse;
    const std::string_view text = text::TrimXmlWhitespace(GrandchildText);
    switch (Depth3ID) {
    case seDirector: p.Directors.Add(text); break;
    case seActor: p.Actors.Add2(text, role); break;
    case seWriter: p.Writers.Add(text); break;
    case seAdapter: p.Adapters.Add(text); break;
    case seProducer: p.Producers.Add(text); break;
    case sePresenter: p.Presenters.Add(text); break;
    case seCommentator: p.Commentators.Add(text); break;
    case seGuest: p.Guests.Add(text); break;
    case seColour:
        if (Depth2ID == peVideo && Equals(text, "No"))
            p.IconManager.Add(ibBlackAndWhite);
        break;
    case seAspect: p.VideoAspect.Add(text); break;
    case seQuality: p.VideoQuality.Add(text); break;
    case seStereo:
        for (const TSoundFlag& flag : kSoundFlags)
            if (Equals(text, flag.Value))
                p.IconManager.Add(flag.Bit);
        break;
    case seValue:
        if (Depth2ID == peRating)
            p.Ratings.Add2(text, AttributeValue);
        else if (Depth2ID == peStarRating)
            p.StarRating.Add(text);
        break;
    case sePresent:
        if (Depth2ID == peAudio && Equals(text, "No"))
            p.IconManager.Add(ibNoAudio);
        break;
    case seComposer: p.Composers.Add(text); break;
    case seEditor: p.Editors.Add(text); break;
    default: break;
    }
}

} // namespace orvex
