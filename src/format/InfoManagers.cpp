#include "format/InfoManagers.h"

#include <charconv>
#include <cmath>

#include "format/FormatText.h"
#include "format/ItemIDs.h"
#include "text/Ascii.h"
#include "text/Trim.h"
#include "xmltv/StringHelpers.h"

namespace orvex {

void TCustomInfoManager::AppendValue(std::string&) {}

const std::string& TCustomInfoManager::GetDescriptor()
{
    return Descriptor;
}

std::string TCustomInfoManager::GetValue()
{
    std::string value;
    AppendValue(value);
    return value;
}

std::string TCustomInfoManager::GetResult()
{
    std::string result;
    AppendResult(result);
    return result;
}

bool TCustomInfoManager::AppendResult(std::string& out)
{
    FScratch.clear();
    AppendValue(FScratch);
    if (FScratch.empty())
        return false;
    if (!out.empty())
        out += ' ';
    if (UseDescriptor) {
        const std::string& descriptor = GetDescriptor();
        if (!descriptor.empty()) {
            out += descriptor;
            out += ' ';
        }
    }
    out += FScratch;
    return true;
}

void TSimpleInfoManager::AppendValue(std::string& out)
{
    out += pValue;
}

void TSimpleInfoManager::Add(std::string_view s)
{
    if (pValue.empty())
        pValue.assign(s);
}

void TSimpleInfoManager::InitializeForNewProgramme()
{
    pValue.clear();
}

void TCreditsManager::AppendValue(std::string& out)
{
    if (pValues.empty())
        return;
    AppendJoined(out, pValues, ", ");
    out += '.';
}

const std::string& TCreditsManager::GetDescriptor()
{
    return pValues.size() < 2 ? Descriptor : PluralisDescriptor;
}

void TCreditsManager::Add(std::string_view s)
{
    pValues.push_back(s);
}

void TCreditsManager::InitializeForNewProgramme()
{
    pValues.clear();
}

void TActorsManager::Add2(std::string_view actor, std::string_view role)
{
    std::string& entry = pValues.NewItem();
    if (role.empty()) {
        entry.assign(actor);
        return;
    }
    entry.assign(ActorOutput);
    if (const std::size_t at = entry.find("#actor"); at != std::string::npos)
        entry.replace(at, 6, actor);
    if (const std::size_t at = entry.find("#role"); at != std::string::npos)
        entry.replace(at, 5, role);
}

void TIconManager::Add(int bit)
{
    if (bit >= 0 && bit < 32)
        pIcons |= 1u << bit;
}

std::string TIconManager::GetIconText(int fmtID) const
{
    auto text = [this](int bit) { return bit >= 0 && bit < IconCount ? IconTexts[bit] : std::string(); };
    auto labelled = [](bool use, const std::string& descriptor, std::string t) {
        return use ? descriptor + " " + t : t;
    };
    switch (fmtID) {
    case idAudio:
        for (int bit = ibNoAudio; bit <= ibBilingual; ++bit)
            if (Has(bit))
                return labelled(UseDescriptorAudio, DescriptorAudio, text(bit));
        return {};
    case idLastChance: return Has(ibLastChance) ? text(ibLastChance) : std::string();
    case idNew: return Has(ibNew) ? text(ibNew) : std::string();
    case idPremiere: return Has(ibPremiere) ? text(ibPremiere) : std::string();
    case idPreviouslyShown: return Has(ibPreviouslyShown) ? text(ibPreviouslyShown) : std::string();
    case idSubtitles: {
        if (!Has(ibTeletextSubtitles) && !Has(ibOnscreenSubtitles) && !Has(ibDeafSignedSubtitles))
            return {};
        std::string joined;
        for (int bit = ibTeletextSubtitles; bit <= ibDeafSignedSubtitles; ++bit)
            if (Has(bit))
                joined = JoinWithBlank(joined, text(bit));
        return labelled(UseDescriptorSubtitles, DescriptorSubtitles, joined);
    }
    case idVideoColor:
        return Has(ibBlackAndWhite) ? labelled(UseDescriptorVideoColor, DescriptorVideoColor, text(ibBlackAndWhite))
                                    : std::string();
    default: return {};
    }
}

void TDateManager::AppendValue(std::string& out)
{
    out += FormatXMLTVDate(pValue, DateFormat);
}

namespace {

// One field of an xmltv_ns value: "number[/total]" shown one-based, with the total after outOfDelimiter.
// A number that is not an integer is shown as it stands.
std::string DecodeField(std::string_view field, bool subtract1, const std::string& outOfDelimiter)
{
    if (field.empty())
        return {};
    const std::size_t slash = field.find('/');
    const std::string_view numberText = text::TrimSpaceAndControls(field.substr(0, slash));
    const std::string_view total =
        slash == std::string_view::npos ? std::string_view() : text::TrimSpaceAndControls(field.substr(slash + 1));
    std::string shown;
    std::int64_t number = 0;
    if (TryReadInt64(numberText, number) && number < INT64_MAX) {
        if (subtract1 && number > 0)
            --number;
        shown = std::to_string(number + 1);
    } else {
        shown.assign(numberText);
    }
    if (total.empty())
        return shown;
    shown += outOfDelimiter;
    shown += total;
    return shown;
}

} // namespace

void TEpisode_xmltv_nsManager::AppendValue(std::string& out)
{
    out += DecodeXmltvNs(pValue);
}

std::string TEpisode_xmltv_nsManager::DecodeXmltvNs(std::string_view value) const
{
    const std::size_t dot1 = value.find('.');
    const std::string_view seasonField = text::TrimSpaceAndControls(value.substr(0, dot1));
    std::string_view rest = dot1 == std::string_view::npos ? std::string_view() : value.substr(dot1 + 1);
    const std::size_t dot2 = rest.find('.');
    const std::string_view episodeField = text::TrimSpaceAndControls(rest.substr(0, dot2));
    const std::string_view partField =
        dot2 == std::string_view::npos ? std::string_view() : text::TrimSpaceAndControls(rest.substr(dot2 + 1));

    const std::string season = DecodeField(seasonField, false, OutOfDelimiter);
    const std::string episode = DecodeField(episodeField, Subtract1Episode, OutOfDelimiter);
    const std::string part = DecodeField(partField, false, OutOfDelimiter);
    const bool useSeason = !season.empty() && !IgnoreSeason;
    const bool useEpisode = !episode.empty();
    const bool usePart = !part.empty() && !IgnorePart;

    std::string result;
    if (useSeason)
        result += ReplaceHash(SeasonFormat, season);
    if (useSeason && useEpisode)
        result += Delimiter;
    if (useEpisode)
        result += ReplaceHash(EpisodeFormat, episode);
    if (usePart && (useSeason || useEpisode))
        result += Delimiter;
    if (usePart)
        result += ReplaceHash(PartFormat, part);
    return result;
}

void TOpenEpisodeManager::Assign(const TEpisode_xmltv_nsManager& e)
{
    SeasonFormat = e.SeasonFormat;
    EpisodeFormat = e.EpisodeFormat;
    PartFormat = e.PartFormat;
    Delimiter = e.Delimiter;
    OutOfDelimiter = e.OutOfDelimiter;
    IgnoreSeason = e.IgnoreSeason;
    IgnorePart = e.IgnorePart;
    Subtract1Episode = e.Subtract1Episode;
}

void TOpenEpisodeManager::AppendValue(std::string& out)
{
    if (Interpretation == TInterpretation::ipXmltv_ns)
        out += DecodeXmltvNs(pValue);
    else
        out += pValue;
}

void TRatingsManager::AppendValue(std::string& out)
{
    pIsPluralis = false;
    const std::size_t start = out.size();
    // All ratings are joined by single blanks; the country's ratings with JoinWithBlank (an empty one adds nothing).
    auto appendShown = [&](std::size_t i) {
        const bool empty = pValues[i].empty() && (RatingFormat != 1 || pSystems[i].empty());
        if (RatingOutput == 1 ? i > 0 : (!empty && out.size() > start))
            out += ' ';
        out += pValues[i];
        if (RatingFormat == 1 && !pSystems[i].empty()) {
            out += '/';
            out += pSystems[i];
        }
    };
    if (RatingOutput == 1) {
        for (std::size_t i = 0; i < pValues.size(); ++i)
            appendShown(i);
        pIsPluralis = pValues.size() > 1;
        return;
    }
    int appended = 0;
    for (std::size_t i = 0; i < pValues.size(); ++i)
        for (const std::string& system : SystemCountry)
            if (text::SameText(system, pSystems[i])) {
                appendShown(i);
                ++appended;
            }
    pIsPluralis = appended > 1;
}

const std::string& TRatingsManager::GetDescriptor()
{
    return pIsPluralis ? PluralisDescriptor : Descriptor;
}

void TRatingsManager::Add2(std::string_view value, std::string_view system)
{
    pValues.push_back(value);
    pSystems.push_back(system);
}

void TRatingsManager::AddSystemCountry(const std::string& s)
{
    CommaTextToList(s, SystemCountry);
}

void TRatingsManager::InitializeForNewProgramme()
{
    pValues.clear();
    pSystems.clear();
    pIsPluralis = false;
}

namespace {

// More stars than this are not a rating but a broken value; it is shown as it stands.
constexpr std::int64_t MaxStars = 100;

bool TryReadDecimal(std::string_view s, double& value)
{
    if (!s.empty() && s.front() == '+')
        s.remove_prefix(1);
    if (s.empty() || s.front() == '+')
        return false;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::fixed);
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(value);
}

} // namespace

void TStarRatingManager::AppendValue(std::string& out)
{
    const std::string_view stripped = text::TrimSpaceAndControls(pValue);
    if (stripped.empty())
        return;
    if (NormalizeStarRatingToIndex < 0 || NormalizeStarRatingToIndex > 16) {
        out += stripped;
        return;
    }
    const std::size_t slash = stripped.find('/');
    double got = 0;
    std::int64_t outOf = -1;
    if (slash == std::string_view::npos ||
        !TryReadDecimal(text::TrimSpaceAndControls(stripped.substr(0, slash)), got)) {
        out += stripped;
        return;
    }
    if (!TryReadInt64(text::TrimSpaceAndControls(stripped.substr(slash + 1)), outOf) || outOf <= 0) {
        out += stripped;
        return;
    }

    double full;
    std::int64_t total;
    if (DoNormalizeStarRating) {
        total = NormalizeStarRatingToIndex + 2;
        full = std::nearbyint(static_cast<double>(total) * got / static_cast<double>(outOf));
    } else {
        total = outOf;
        full = std::nearbyint(got);
    }
    if (full < 0 || full > MaxStars || total > MaxStars) {
        out += stripped;
        return;
    }
    const auto fullCount = static_cast<std::int64_t>(full);
    for (std::int64_t i = 0; i < fullCount; ++i)
        out += StarON;
    for (std::int64_t i = fullCount; i < total; ++i)
        out += StarOff;
}

void TLengthManager::AppendValue(std::string& out)
{
    if (pValue.empty())
        return;
    static constexpr std::string_view unitNames[] = {"minutes", "hours", "seconds"};
    for (std::size_t i = 0; i < Units.size(); ++i)
        if (text::SameText(pUnit, unitNames[i])) {
            out += pValue;
            out += Units[i];
            return;
        }
}

void TLengthManager::Add2(std::string_view value, std::string_view units)
{
    if (!pValue.empty())
        return;
    pValue.assign(value);
    pUnit.assign(units);
}

void TLengthManager::InitializeForNewProgramme()
{
    pValue.clear();
    pUnit.clear();
}

int TTitleManager::LanguageMatch() const
{
    if (!UseLanguageFromLanguageFile)
        return -1;
    for (std::size_t i = 0; i < pLanguages.size(); ++i)
        if (text::SameText(pLanguages[i], LanguageFileLanguage))
            return static_cast<int>(i);
    return -1;
}

std::string TTitleManager::GetValue()
{
    std::string value;
    AssignValue(value);
    return value;
}

void TTitleManager::AssignValue(std::string& out)
{
    if (pValues.empty()) {
        out.clear();
        return;
    }
    const int match = LanguageMatch();
    out.assign(pValues[match < 0 ? 0 : static_cast<std::size_t>(match)]);
}

void TTitleManager::Add2(std::string_view value, std::string_view lang)
{
    pValues.push_back(value);
    pLanguages.push_back(lang);
}

void TTitleManager::InitializeForNewProgramme()
{
    pValues.clear();
    pLanguages.clear();
}

void TDescriptionManager::AssignValue(std::string& out)
{
    const int match = LanguageMatch();
    if (match >= 0) {
        out.assign(pValues[static_cast<std::size_t>(match)]);
        return;
    }
    out.clear();
    AppendJoined(out, pValues, "\r\n");
}

void TUrlManager::Add(std::string_view url)
{
    if (pURL.empty())
        pURL.assign(url);
}

} // namespace orvex
