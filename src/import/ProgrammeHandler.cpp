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
bool equals(std::string_view text, std::string_view word)
{
    return sameText(text::trimXmlWhitespace(text), word);
}

// The four flag elements pass their element code as the flag bit.
static_assert(int{PePreviouslyShown} == int{IbPreviouslyShown} && int{PePremiere} == int{IbPremiere} &&
              int{PeLastChance} == int{IbLastChance} && int{PeNew} == int{IbNew});

struct SoundFlag {
    const char* value;
    IconBit bit;
};
constexpr SoundFlag kSoundFlags[] = {{"mono", IbMono},         {"stereo", IbStereo},
                                     {"dolby", IbDolby},       {"dolby digital", IbDolbyDigital},
                                     {"surround", IbSurround}, {"bilingual", IbBilingual}};

} // namespace

ProgrammeHandler::ProgrammeHandler(EPGParse& parse, ImportCounters& counters, const ChannelPairList& pairs,
                                   std::function<bool()> stopRequested, std::function<void(std::uint64_t)> showProgress)
    : m_parse(parse),
      m_counters(counters),
      m_pairs(pairs),
      m_stopRequested(std::move(stopRequested)),
      m_showProgress(std::move(showProgress))
{
}

void ProgrammeHandler::beginFile(const JobSettings& job, const AllStartTimes* startTimes, EPGDelivery& delivery)
{
    m_job = &job;
    m_startTimes = startTimes;
    m_delivery = &delivery;
    m_nodeDepth = -1;
    m_notUseDepth1Node = true;
}

void ProgrammeHandler::startElement(std::string_view name, const SaxAttributes& attributes)
{
    const int d = m_nodeDepth++;
    if (d == 0) {
        m_notUseDepth1Node = name != "programme";
        if (!m_notUseDepth1Node)
            startProgramme(attributes);
        return;
    }
    if (m_nodeDepth == 2) {
        ++m_counters.stDepth2NodeCount;
        if (m_notUseDepth1Node)
            return;
        m_nodeText.clear();
        m_depth2ID = programmeElementIndex(name);
        switch (m_depth2ID) {
        case PeTitle:
        case PeSubTitle:
        case PeDesc:
        case PeCategory: m_attributeValue = attributes.values("lang"); break;
        case PeLength: m_attributeValue = attributes.values("units"); break;
        case PeEpisodeNum: m_attributeValue = attributes.values("system"); break;
        case PeSubtitles: m_attributeValue = attributes.values("type"); break;
        case PeRating: m_attributeValue = attributes.values("system"); break;
        case PeIcon: m_attributeValue = attributes.values("src"); break;
        case PeReview: m_attributeValue = attributes.values("type"); break;
        default: break;
        }
    } else if (m_nodeDepth == 3 && !m_notUseDepth1Node) {
        m_grandchildText.clear();
        m_depth3ID = subElementIndex(name);
        if (m_depth3ID == SeActor)
            m_role = attributes.values("role");
    }
}

void ProgrammeHandler::startProgramme(const SaxAttributes& attributes)
{
    if (++m_counters.stNodeCount % 100 == 0)
        m_showProgress(m_counters.stNodeCount);
    EPGParse& p = m_parse;
    p.m_xmltvid = attributes.values("channel");
    if (p.m_xmltvid.empty()) {
        ++m_counters.stMissingChannelIDs;
        m_notUseDepth1Node = true;
        return;
    }
    m_notUseDepth1Node = isChannelUnpaired(m_pairs, p.m_xmltvid);
    if (m_notUseDepth1Node) {
        if (m_report)
            m_report->unpaired(p.m_xmltvid);
        return;
    }

    p.m_strStart = attributes.values("start");
    if (!parseXMLTVTime(p.m_strStart, p.m_start, m_job->usePCTimeZone)) {
        ++m_counters.stMissingOrInvalidStartTimes;
        reportDropped(DropReason::NoStart);
        m_notUseDepth1Node = true;
        return;
    }
    p.m_strStop = attributes.values("stop");
    DateTime stop = 0;
    if (!parseXMLTVTime(p.m_strStop, stop, m_job->usePCTimeZone)) {
        if (!m_job->calculateMissingStopTimes || !m_startTimes) {
            ++m_counters.stMissingOrInvalidStopTimes;
            reportDropped(DropReason::BadStop);
            m_notUseDepth1Node = true;
            return;
        }
        switch (m_startTimes->getStopTime(p.m_xmltvid, p.m_strStart, p.m_strStop, stop, m_job->maxDuration,
                                          m_job->maxDurationIs)) {
        case CalcStopTimeResult::Normal: ++m_counters.stNormal; break;
        case CalcStopTimeResult::Truncated: ++m_counters.stTruncated; break;
        default:
            ++m_counters.stIgnored;
            reportDropped(DropReason::BadStop);
            m_notUseDepth1Node = true;
            return;
        }
    }
    p.m_duration = stop - p.m_start;
    shiftXMLTVTime(p.m_strStart, p.m_start, m_job->timezoneMinutes);
    shiftXMLTVTime(p.m_strStop, stop, m_job->timezoneMinutes);
    p.m_eventID = eventIDFromTime(p.m_start);
    p.initializeForNewProgramme();
}

void ProgrammeHandler::reportDropped(DropReason reason)
{
    if (!m_report)
        return;
    int index = 0;
    while (const ChannelPair* pair = m_pairs.nextPairOf(m_parse.m_xmltvid, index))
        m_report->dropped(*pair, reason);
}

void ProgrammeHandler::text(std::string_view text)
{
    if (m_notUseDepth1Node)
        return;
    // Text of the programme itself and of deeper elements (an actor's image, an extension inside a description)
    // belongs to no collected element.
    if (m_nodeDepth == 2)
        m_nodeText.append(text);
    else if (m_nodeDepth == 3)
        m_grandchildText.append(text);
}

void ProgrammeHandler::endElement()
{
    if (m_stopRequested())
        throw EAbort("Process aborted");
    if (!m_notUseDepth1Node) {
        if (m_nodeDepth == 1) {
            m_parse.format();
            int index = 0;
            bool counted = false;
            while (const ChannelPair* pair = m_pairs.nextPairOf(m_parse.m_xmltvid, index)) {
                ++m_counters.stPairedCount;
                if (m_report && !counted) {
                    const TextList& languages = m_parse.m_manTitle.m_pLanguages;
                    m_report->language(languages.empty() ? std::string_view() : std::string_view(languages[0]));
                    counted = true;
                }
                const EPGDelivery::Delivered delivered = m_delivery->deliverProgramme(*pair, m_parse);
                if (m_report && delivered.delivered)
                    m_report->delivered(*pair, delivered.start, delivered.stop);
                else if (m_report)
                    m_report->dropped(*pair, DropReason::OutsideWindow);
            }
            if (m_delivery->itemsBuffered() > m_delivery->chunkSize())
                m_delivery->flushChunk();
        } else if (m_nodeDepth == 2) {
            endChild();
        } else if (m_nodeDepth == 3) {
            ++m_counters.stDepth3NodeCount;
            endGrandchild();
        }
    }
    --m_nodeDepth;
}

void ProgrammeHandler::endChild()
{
    EPGParse& p = m_parse;
    const std::string_view text = text::trimXmlWhitespace(m_nodeText);
    const std::string& attribute = m_attributeValue;
    switch (m_depth2ID) {
    case PeTitle: p.m_manTitle.add2(text, attribute); break;
    case PeSubTitle: p.m_manEvent.add2(text, attribute); break;
    case PeDesc: p.m_manDescription.add2(text, attribute); break;
    case PeCategory: p.m_category.add2(text, attribute); break;
    case PeDate: p.m_date.add(text); break;
    case PeLanguage: p.m_language.add(text); break;
    case PeOrigLanguage: p.m_originalLanguage.add(text); break;
    case PeLength: p.m_programLength.add2(text, attribute); break;
    case PeCountry: p.m_country.add(text); break;
    case PeEpisodeNum:
        if (equals(attribute, "onscreen"))
            p.m_episodeOnScreen.add(text);
        if (equals(attribute, "xmltv_ns"))
            p.m_episodeXmltvNs.add(text);
        if (equals(attribute, p.m_openEpisode.m_system))
            p.m_openEpisode.add(text);
        break;
    case PePreviouslyShown:
    case PePremiere:
    case PeLastChance:
    case PeNew: p.m_iconManager.add(m_depth2ID); break;
    case PeSubtitles:
        if (attribute == "teletext")
            p.m_iconManager.add(IbTeletextSubtitles);
        else if (attribute == "onscreen")
            p.m_iconManager.add(IbOnscreenSubtitles);
        else if (attribute == "deaf-signed")
            p.m_iconManager.add(IbDeafSignedSubtitles);
        break;
    case PeIcon: p.m_iconUrl.add(attribute); break;
    case PeReview:
        if (equals(attribute, "url"))
            p.m_reviewUrl.add(text);
        break;
    default: break;
    }
}

void ProgrammeHandler::endGrandchild()
{
    EPGParse& p = m_parse;
    const std::string_view text = text::trimXmlWhitespace(m_grandchildText);
    switch (m_depth3ID) {
    case SeDirector: p.m_directors.add(text); break;
    case SeActor: p.m_actors.add2(text, m_role); break;
    case SeWriter: p.m_writers.add(text); break;
    case SeAdapter: p.m_adapters.add(text); break;
    case SeProducer: p.m_producers.add(text); break;
    case SePresenter: p.m_presenters.add(text); break;
    case SeCommentator: p.m_commentators.add(text); break;
    case SeGuest: p.m_guests.add(text); break;
    case SeColour:
        if (m_depth2ID == PeVideo && equals(text, "No"))
            p.m_iconManager.add(IbBlackAndWhite);
        break;
    case SeAspect: p.m_videoAspect.add(text); break;
    case SeQuality: p.m_videoQuality.add(text); break;
    case SeStereo:
        for (const SoundFlag& flag : kSoundFlags)
            if (equals(text, flag.value))
                p.m_iconManager.add(flag.bit);
        break;
    case SeValue:
        if (m_depth2ID == PeRating)
            p.m_ratings.add2(text, m_attributeValue);
        else if (m_depth2ID == PeStarRating)
            p.m_starRating.add(text);
        break;
    case SePresent:
        if (m_depth2ID == PeAudio && equals(text, "No"))
            p.m_iconManager.add(IbNoAudio);
        break;
    case SeComposer: p.m_composers.add(text); break;
    case SeEditor: p.m_editors.add(text); break;
    default: break;
    }
}

} // namespace orvex
