/*
 * Gathers one kind of programme information per manager and turns it into display text. For each
 * programme the values are reset with initializeForNewProgramme, filled through add or add2 and
 * then read; patterns, labels and switches are settings that survive the reset. For the managers
 * based on CustomInfoManager, appendResult is the usual way out: it asks appendValue for the text
 * and only then getDescriptor for the label. That order matters because the ratings learn whether
 * they are plural while their text is built.
 */
#include "format/InfoManagers.h"

#include <charconv>
#include <cmath>

#include "format/FormatText.h"
#include "format/ItemIDs.h"
#include "text/Ascii.h"
#include "text/Trim.h"
#include "xmltv/StringHelpers.h"

namespace orvex {

void CustomInfoManager::appendValue(std::string&) {}

const std::string& CustomInfoManager::getDescriptor()
{
    return m_descriptor;
}

std::string CustomInfoManager::getValue()
{
    std::string value;
    appendValue(value);
    return value;
}

std::string CustomInfoManager::getResult()
{
    std::string result;
    appendResult(result);
    return result;
}

bool CustomInfoManager::appendResult(std::string& out)
{
    // The value is built apart from out so that an empty one leaves out untouched, without a stray
    // blank or label. With "Film" in out, label "By:" and value "A." the result is "Film By: A.".
    m_scratch.clear();
    appendValue(m_scratch);
    if (m_scratch.empty())
        return false;
    if (!out.empty())
        out += ' ';
    if (m_useDescriptor) {
        const std::string& descriptor = getDescriptor();
        if (!descriptor.empty()) {
            out += descriptor;
            out += ' ';
        }
    }
    out += m_scratch;
    return true;
}

void SimpleInfoManager::appendValue(std::string& out)
{
    out += m_pValue;
}

void SimpleInfoManager::add(std::string_view s)
{
    // Emptiness marks the slot as free, so an empty text does not count as the first occurrence
    // and a later one can still fill it.
    if (m_pValue.empty())
        m_pValue.assign(s);
}

void SimpleInfoManager::initializeForNewProgramme()
{
    m_pValue.clear();
}

void CreditsManager::appendValue(std::string& out)
{
    if (m_pValues.empty())
        return;
    appendJoined(out, m_pValues, ", ");
    out += '.';
}

const std::string& CreditsManager::getDescriptor()
{
    return m_pValues.size() < 2 ? m_descriptor : m_pluralisDescriptor;
}

void CreditsManager::add(std::string_view s)
{
    m_pValues.pushBack(s);
}

void CreditsManager::initializeForNewProgramme()
{
    m_pValues.clear();
}

void ActorsManager::add2(std::string_view actor, std::string_view role)
{
    // The new item may still hold text from an earlier programme, so both paths below assign
    // before anything else touches it.
    std::string& entry = m_pValues.newItem();
    if (role.empty()) {
        entry.assign(actor);
        return;
    }
    entry.assign(m_actorOutput);
    if (const std::size_t at = entry.find("#actor"); at != std::string::npos)
        entry.replace(at, 6, actor);
    // Searched only now because putting in the actor's name can shift the position. A pattern that
    // lacks a placeholder is kept without that part: "#actor (#role)" with A and B gives "A (B)".
    if (const std::size_t at = entry.find("#role"); at != std::string::npos)
        entry.replace(at, 5, role);
}

void IconManager::add(int bit)
{
    // Shifting a 32-bit value by a negative count or by 32 and more is undefined, so such bits are
    // dropped.
    if (bit >= 0 && bit < 32)
        m_pIcons |= 1u << bit;
}

std::string IconManager::getIconText(int fmtID) const
{
    auto text = [this](int bit) { return bit >= 0 && bit < kIconCount ? m_iconTexts[bit] : std::string(); };
    auto labelled = [](bool use, const std::string& descriptor, std::string t) {
        return use ? descriptor + " " + t : t;
    };
    switch (fmtID) {
    case IdAudio:
        // The lowest set bit wins and the others are not shown: with both stereo (2) and Dolby (3)
        // set, only the stereo text appears.
        for (int bit = IbNoAudio; bit <= IbBilingual; ++bit)
            if (has(bit))
                return labelled(m_useDescriptorAudio, m_descriptorAudio, text(bit));
        return {};
    case IdLastChance: return has(IbLastChance) ? text(IbLastChance) : std::string();
    case IdNew: return has(IbNew) ? text(IbNew) : std::string();
    case IdPremiere: return has(IbPremiere) ? text(IbPremiere) : std::string();
    case IdPreviouslyShown: return has(IbPreviouslyShown) ? text(IbPreviouslyShown) : std::string();
    case IdSubtitles: {
        // Without this check the label would be shown even when no subtitle flag is set.
        if (!has(IbTeletextSubtitles) && !has(IbOnscreenSubtitles) && !has(IbDeafSignedSubtitles))
            return {};
        std::string joined;
        // Relies on the three subtitle bits being consecutive; unlike audio, all the set ones are
        // shown, in bit order.
        for (int bit = IbTeletextSubtitles; bit <= IbDeafSignedSubtitles; ++bit)
            if (has(bit))
                joined = joinWithBlank(joined, text(bit));
        return labelled(m_useDescriptorSubtitles, m_descriptorSubtitles, joined);
    }
    case IdVideoColor:
        return has(IbBlackAndWhite) ? labelled(m_useDescriptorVideoColor, m_descriptorVideoColor, text(IbBlackAndWhite))
                                    : std::string();
    default: return {};
    }
}

void DateManager::appendValue(std::string& out)
{
    out += formatXMLTVDate(m_pValue, dateFormat);
}

namespace {

// One field of an xmltv_ns value: "number[/total]" shown one-based, with the total after outOfDelimiter.
// A number that is not an integer is shown as it stands.
std::string decodeField(std::string_view field, bool subtract1, const std::string& outOfDelimiter)
{
    if (field.empty())
        return {};
    const std::size_t slash = field.find('/');
    const std::string_view numberText = text::trimSpaceAndControls(field.substr(0, slash));
    const std::string_view total =
        slash == std::string_view::npos ? std::string_view() : text::trimSpaceAndControls(field.substr(slash + 1));
    std::string shown;
    std::int64_t number = 0;
    // The largest integer is excluded because adding one to it would overflow; it is then shown as
    // text.
    if (tryReadInt64(numberText, number) && number < INT64_MAX) {
        // Cancels the later +1 for sources that already count from one. Field "4/12" gives 5 as
        // its number normally and 4 with subtract1; 0 is not lowered, so it still gives 1.
        if (subtract1 && number > 0)
            --number;
        shown = std::to_string(number + 1);
    } else {
        shown.assign(numberText);
    }
    if (total.empty())
        return shown;
    // The total is a count, not an index, so it is copied as text without the shift by one.
    shown += outOfDelimiter;
    shown += total;
    return shown;
}

} // namespace

void EpisodeXmltvNsManager::appendValue(std::string& out)
{
    out += decodeXmltvNs(m_pValue);
}

std::string EpisodeXmltvNsManager::decodeXmltvNs(std::string_view value) const
{
    // "1.4/12.0/2" splits into season "1", episode "4/12" and part "0/2". Missing dots leave the
    // later fields empty, so a value without dots is a season alone.
    const std::size_t dot1 = value.find('.');
    const std::string_view seasonField = text::trimSpaceAndControls(value.substr(0, dot1));
    std::string_view rest = dot1 == std::string_view::npos ? std::string_view() : value.substr(dot1 + 1);
    const std::size_t dot2 = rest.find('.');
    const std::string_view episodeField = text::trimSpaceAndControls(rest.substr(0, dot2));
    const std::string_view partField =
        dot2 == std::string_view::npos ? std::string_view() : text::trimSpaceAndControls(rest.substr(dot2 + 1));

    const std::string season = decodeField(seasonField, false, m_outOfDelimiter);
    const std::string episode = decodeField(episodeField, m_subtract1Episode, m_outOfDelimiter);
    const std::string part = decodeField(partField, false, m_outOfDelimiter);
    // Presence is judged by the decoded text, so an absent field brings in neither its pattern nor
    // a delimiter.
    const bool useSeason = !season.empty() && !m_ignoreSeason;
    const bool useEpisode = !episode.empty();
    const bool usePart = !part.empty() && !m_ignorePart;

    std::string result;
    if (useSeason)
        result += replaceHash(m_seasonFormat, season);
    if (useSeason && useEpisode)
        result += m_delimiter;
    if (useEpisode)
        result += replaceHash(m_episodeFormat, episode);
    // The delimiter is needed once if anything stands before the part, whichever of season and
    // episode that is.
    if (usePart && (useSeason || useEpisode))
        result += m_delimiter;
    if (usePart)
        result += replaceHash(m_partFormat, part);
    return result;
}

void OpenEpisodeManager::assign(const EpisodeXmltvNsManager& e)
{
    // Only the decoding settings are copied; value, label, system and interpretation stay this
    // manager's own. Later changes to e are not followed, so call this again after changing them.
    m_seasonFormat = e.m_seasonFormat;
    m_episodeFormat = e.m_episodeFormat;
    m_partFormat = e.m_partFormat;
    m_delimiter = e.m_delimiter;
    m_outOfDelimiter = e.m_outOfDelimiter;
    m_ignoreSeason = e.m_ignoreSeason;
    m_ignorePart = e.m_ignorePart;
    m_subtract1Episode = e.m_subtract1Episode;
}

void OpenEpisodeManager::appendValue(std::string& out)
{
    if (m_interpretation == Interpretation::XmltvNs)
        out += decodeXmltvNs(m_pValue);
    else
        out += m_pValue;
}

void RatingsManager::appendValue(std::string& out)
{
    m_pIsPluralis = false;
    // Remembers where this text begins, so that text already in out does not cause a leading
    // blank.
    const std::size_t start = out.size();
    // All ratings are joined by single blanks; the country's ratings with JoinWithBlank (an empty one adds nothing).
    auto appendShown = [&](std::size_t i) {
        const bool empty = m_pValues[i].empty() && (m_ratingFormat != 1 || m_pSystems[i].empty());
        // With output 1 each rating after the first gets a blank, even an empty one; otherwise
        // only a non-empty rating does, and only after something has been written.
        if (m_ratingOutput == 1 ? i > 0 : (!empty && out.size() > start))
            out += ' ';
        out += m_pValues[i];
        if (m_ratingFormat == 1 && !m_pSystems[i].empty()) {
            out += '/';
            out += m_pSystems[i];
        }
    };
    if (m_ratingOutput == 1) {
        for (std::size_t i = 0; i < m_pValues.size(); ++i)
            appendShown(i);
        m_pIsPluralis = m_pValues.size() > 1;
        return;
    }
    int appended = 0;
    // Ratings keep the programme's order, not that of the country list. A rating is appended once
    // for each list entry equal to its system, ignoring case.
    for (std::size_t i = 0; i < m_pValues.size(); ++i)
        for (const std::string& system : m_systemCountry)
            if (text::sameText(system, m_pSystems[i])) {
                appendShown(i);
                ++appended;
            }
    m_pIsPluralis = appended > 1;
}

const std::string& RatingsManager::getDescriptor()
{
    // Meaningful only after appendValue has run for the current programme. The inherited rule
    // would also count ratings that the country filter leaves out.
    return m_pIsPluralis ? m_pluralisDescriptor : m_descriptor;
}

void RatingsManager::add2(std::string_view value, std::string_view system)
{
    // Values and systems are parallel lists: both must grow and be cleared together, since one
    // index addresses both.
    m_pValues.pushBack(value);
    m_pSystems.pushBack(system);
}

void RatingsManager::addSystemCountry(const std::string& s)
{
    commaTextToList(s, m_systemCountry);
}

void RatingsManager::initializeForNewProgramme()
{
    m_pValues.clear();
    m_pSystems.clear();
    m_pIsPluralis = false;
}

namespace {

// More stars than this are not a rating but a broken value; it is shown as it stands.
constexpr std::int64_t kMaxStars = 100;

bool tryReadDecimal(std::string_view s, double& value)
{
    // std::from_chars accepts a minus sign but no plus sign, so a single leading plus is removed
    // first.
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    if (s.empty() || s.front() == '+')
        return false;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::fixed);
    // Trailing characters make the text invalid, as in "3x", and the finite check rejects "inf"
    // and "nan", which from_chars can parse.
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(value);
}

} // namespace

void StarRatingManager::appendValue(std::string& out)
{
    const std::string_view stripped = text::trimSpaceAndControls(m_pValue);
    if (stripped.empty())
        return;
    // The index range stands for 2 to 18 stars. It is checked even when normalizing is off, and
    // outside it the raw text is shown.
    if (normalizeStarRatingToIndex < 0 || normalizeStarRatingToIndex > 16) {
        out += stripped;
        return;
    }
    const std::size_t slash = stripped.find('/');
    double got = 0;
    std::int64_t outOf = -1;
    if (slash == std::string_view::npos ||
        !tryReadDecimal(text::trimSpaceAndControls(stripped.substr(0, slash)), got)) {
        out += stripped;
        return;
    }
    // A positive total also guards the division below. It must be an integer, while the rating
    // itself may have decimals.
    if (!tryReadInt64(text::trimSpaceAndControls(stripped.substr(slash + 1)), outOf) || outOf <= 0) {
        out += stripped;
        return;
    }

    double full;
    std::int64_t total;
    if (doNormalizeStarRating) {
        // Index 3 means 5 stars, so "7/10" becomes 5 * 7 / 10 = 3.5. In the default rounding mode
        // halves go to the even number: 3.5 draws 4 full stars, while "5/10" gives 2.5 and draws
        // 2.
        total = normalizeStarRatingToIndex + 2;
        full = std::nearbyint(static_cast<double>(total) * got / static_cast<double>(outOf));
    } else {
        total = outOf;
        full = std::nearbyint(got);
    }
    // Tested before the cast and the loops, so huge or negative values cannot drive them. A rating
    // above its total passes: "6/5" without normalizing draws six full stars and no empty ones.
    if (full < 0 || full > kMaxStars || total > kMaxStars) {
        out += stripped;
        return;
    }
    const auto fullCount = static_cast<std::int64_t>(full);
    for (std::int64_t i = 0; i < fullCount; ++i)
        out += starON;
    for (std::int64_t i = fullCount; i < total; ++i)
        out += starOff;
}

void LengthManager::appendValue(std::string& out)
{
    if (m_pValue.empty())
        return;
    static constexpr std::string_view kUnitNames[] = {"minutes", "hours", "seconds"};
    // m_units must follow the order of kUnitNames. An unknown unit shows nothing, and no blank is
    // put in, so the unit word has to bring its own: "90" with " min" gives "90 min".
    for (std::size_t i = 0; i < m_units.size(); ++i)
        if (text::sameText(m_pUnit, kUnitNames[i])) {
            out += m_pValue;
            out += m_units[i];
            return;
        }
}

void LengthManager::add2(std::string_view value, std::string_view units)
{
    // Value and unit are taken together from one element, so a later element cannot change the
    // unit of an earlier value.
    if (!m_pValue.empty())
        return;
    m_pValue.assign(value);
    m_pUnit.assign(units);
}

void LengthManager::initializeForNewProgramme()
{
    m_pValue.clear();
    m_pUnit.clear();
}

int TitleManager::languageMatch() const
{
    if (!m_useLanguageFromLanguageFile)
        return -1;
    // The index found among the languages is used on m_pValues, which works because add2 fills
    // both lists in step.
    for (std::size_t i = 0; i < m_pLanguages.size(); ++i)
        if (text::sameText(m_pLanguages[i], m_languageFileLanguage))
            return static_cast<int>(i);
    return -1;
}

std::string TitleManager::getValue()
{
    std::string value;
    assignValue(value);
    return value;
}

void TitleManager::assignValue(std::string& out)
{
    if (m_pValues.empty()) {
        out.clear();
        return;
    }
    const int match = languageMatch();
    // Without a match the first title is used; the check above ensures that index 0 exists.
    out.assign(m_pValues[match < 0 ? 0 : static_cast<std::size_t>(match)]);
}

void TitleManager::add2(std::string_view value, std::string_view lang)
{
    m_pValues.pushBack(value);
    m_pLanguages.pushBack(lang);
}

void TitleManager::initializeForNewProgramme()
{
    m_pValues.clear();
    m_pLanguages.clear();
}

void DescriptionManager::assignValue(std::string& out)
{
    // Unlike titles, no match means all descriptions rather than the first. A match implies a
    // non-empty list, and an empty list ends as empty text.
    const int match = languageMatch();
    if (match >= 0) {
        out.assign(m_pValues[static_cast<std::size_t>(match)]);
        return;
    }
    out.clear();
    appendJoined(out, m_pValues, "\r\n");
}

void UrlManager::add(std::string_view url)
{
    if (m_pURL.empty())
        m_pURL.assign(url);
}

} // namespace orvex
