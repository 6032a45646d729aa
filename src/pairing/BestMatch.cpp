#include "pairing/BestMatch.h"

#include "pairing/ChannelAliases.h"
#include "pairing/ChannelMap.h"
#include "pairing/ChannelNames.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

namespace orvex {

namespace {

// Scores of the kinds of fit, best first. Names at kEquivalent or above are the same channel; below it they only
// look alike.
constexpr int kSameName = 100;
constexpr int kWithoutQuality = 96;
constexpr int kAlias = 92;
constexpr int kWithoutCountry = 90;
constexpr int kAliasWithoutCountry = 88;
constexpr int kWithoutFiller = 84;
constexpr int kOtherCountry = 78;
constexpr int kEquivalent = kWithoutFiller;
constexpr int kPrefix = 60;
constexpr int kShorter = 54;
constexpr int kContained = 52;
constexpr int kPlusAdded = 45;
constexpr int kSimilarLow = 40;
constexpr int kSimilarHigh = 70;
// Below this nothing is a candidate.
constexpr int kFloor = 40;
// A fit through the XMLTV id counts a little less than one through the display name.
constexpr int kIdPenalty = 3;
// A service whose name names a country of another language than the guide's.
constexpr int kOtherLanguagePenalty = 25;
constexpr int kHomeCountryBonus = 12;
// Sure: names that fit at least this well, and no other candidate within kSureLead that comes from a provider
// within kAffinityLead of the best one's.
constexpr int kSureLevel = 88;
constexpr int kSureLead = 6;
constexpr int kAffinityLead = 5;
// The most a provider that carries the guide's channels adds to a score.
constexpr int kAffinity = 10;
// Other versions of the best name are proposed with it within this much score and provider likelihood.
constexpr int kFamilySpread = 4;

// A name with the keys it is compared by.
struct NameKeys {
    ChannelName name;
    std::string full;
    std::string base;
    std::string core;
    std::string bare;      // core without filler words; the core key when that would leave too little
    std::string alias;     // the alias group of the name without quality words
    std::string aliasCore; // the same without country words
    std::string quality;   // the first quality word, for the reason
    std::vector<std::string> words;
    std::vector<bool> marker; // the word is a number or a plus: a different channel when it is added
};

bool isDigitChar(char c)
{
    return c >= '0' && c <= '9';
}

// The name words that identify the channel, split where digits meet letters ("orf2w" gives orf, 2, w).
void addWords(NameKeys& keys, const ChannelName& name)
{
    const auto push = [&](std::string text, bool marker) {
        keys.words.push_back(std::move(text));
        keys.marker.push_back(marker);
    };
    for (const NameWord& w : name.words) {
        if (w.kind == NameWordKind::Plus) {
            push(w.text, true);
            continue;
        }
        if (w.kind != NameWordKind::Word && w.kind != NameWordKind::Number)
            continue;
        std::string part;
        for (std::size_t i = 0; i < w.text.size(); ++i) {
            if (i > 0 && isDigitChar(w.text[i]) != isDigitChar(w.text[i - 1])) {
                push(part, isDigitChar(part.front()));
                part.clear();
            }
            part += w.text[i];
        }
        if (!part.empty())
            push(part, isDigitChar(part.front()));
    }
}

// The alias group a name belongs to, "#<group>"; a renamed brand renames its family, so when the longest leading
// words that are an alias are followed by more, "#<group>|<the rest>". Empty when no alias applies.
std::string aliasKey(const std::vector<std::string>& words, const ChannelAliases& aliases)
{
    if (aliases.empty() || words.empty())
        return {};
    for (std::size_t n = words.size(); n > 0; --n) {
        std::string head;
        for (std::size_t i = 0; i < n; ++i)
            head += words[i];
        if (const int g = aliases.groupOf(head); g >= 0) {
            std::string key = "#" + std::to_string(g);
            if (n < words.size())
                key += "|";
            for (std::size_t i = n; i < words.size(); ++i)
                key += words[i];
            return key;
        }
    }
    return {};
}

NameKeys makeKeys(ChannelName name, const ChannelAliases& aliases)
{
    NameKeys keys;
    keys.full = name.fullKey();
    keys.base = name.baseKey();
    keys.core = name.coreKey();
    keys.bare = name.bareKey();
    if (keys.bare.empty())
        keys.bare = keys.core;
    for (const NameWord& w : name.words)
        if (w.kind == NameWordKind::Quality) {
            for (const char c : w.text)
                keys.quality += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
            break;
        }
    keys.name = std::move(name);
    addWords(keys, keys.name);
    std::vector<std::string> baseWords;
    for (const NameWord& w : keys.name.words)
        if (w.kind != NameWordKind::Quality)
            baseWords.push_back(w.text);
    keys.alias = aliasKey(baseWords, aliases);
    keys.aliasCore = aliasKey(keys.name.coreWords(), aliases);
    return keys;
}

std::size_t editDistance(const std::string& a, const std::string& b)
{
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// True when the words of inner lead the words of outer; added words that are numbers or a plus make another
// channel ("WDR 2", "Sky Cinema +24"), so they do not count.
bool leadsWithoutMarkers(const NameKeys& inner, const NameKeys& outer)
{
    if (inner.words.empty() || inner.words.size() >= outer.words.size())
        return false;
    for (std::size_t i = 0; i < inner.words.size(); ++i)
        if (inner.words[i] != outer.words[i])
            return false;
    for (std::size_t i = inner.words.size(); i < outer.words.size(); ++i)
        if (outer.marker[i])
            return false;
    return true;
}

// True when outer is inner with a "+" added at the end.
bool endsWithPlusOnly(const NameKeys& inner, const NameKeys& outer)
{
    return !inner.words.empty() && outer.words.size() == inner.words.size() + 1 && outer.words.back() == "plus" &&
           std::equal(inner.words.begin(), inner.words.end(), outer.words.begin());
}

// True when every word of inner occurs in outer in order, and no number or plus of outer is left over.
bool containedWithoutMarkers(const NameKeys& inner, const NameKeys& outer)
{
    if (inner.words.size() < 2 || inner.words.size() >= outer.words.size())
        return false;
    std::size_t next = 0;
    for (std::size_t i = 0; i < outer.words.size(); ++i) {
        if (next < inner.words.size() && outer.words[i] == inner.words[next])
            ++next;
        else if (outer.marker[i])
            return false;
    }
    return next == inner.words.size();
}

NameFit fit(const NameKeys& x, const NameKeys& d)
{
    if (x.full.empty() || d.full.empty())
        return {};
    if (x.full == d.full)
        return {kSameName, "same name"};
    if (x.base == d.base)
        return {kWithoutQuality, "same name without " + (x.quality.empty() ? d.quality : x.quality)};
    if (!x.alias.empty() && x.alias == d.alias)
        return {kAlias, "alias"};
    const bool coreSame = x.core == d.core;
    if (coreSame || (!x.aliasCore.empty() && x.aliasCore == d.aliasCore)) {
        // A guide channel that names its country ("Sky Sport Austria") is not the service without it.
        const ChannelName& xn = x.name;
        const ChannelName& dn = d.name;
        if (!xn.fromId && !xn.language.empty() &&
            (xn.country.empty() ? xn.language != dn.language : xn.country != dn.country))
            return {kOtherCountry, "same name, other country"};
        return coreSame ? NameFit{kWithoutCountry, "same name without country"}
                        : NameFit{kAliasWithoutCountry, "alias without country"};
    }
    if (x.bare == d.bare)
        return {kWithoutFiller, "same name without TV"};
    if (leadsWithoutMarkers(x, d))
        return {kPrefix - 2 * static_cast<int>(d.words.size() - x.words.size() - 1), "name begins the same"};
    if (leadsWithoutMarkers(d, x))
        return {kShorter - 2 * static_cast<int>(x.words.size() - d.words.size() - 1), "shorter name"};
    if (containedWithoutMarkers(x, d))
        return {kContained, "words contained"};
    // "Motorvision+" may be a new name of "Motorvision TV", though "SPORT1+" is not "SPORT1": a weak candidate.
    if (endsWithPlusOnly(x, d) || endsWithPlusOnly(d, x))
        return {kPlusAdded, "name with +"};
    const std::size_t longer = std::max(x.bare.size(), d.bare.size());
    const std::size_t shorter = std::min(x.bare.size(), d.bare.size());
    if (shorter >= 5 && shorter * 4 >= longer * 3) {
        const double similarity = 1.0 - static_cast<double>(editDistance(x.bare, d.bare)) / static_cast<double>(longer);
        if (similarity >= 0.8)
            return {kSimilarLow + static_cast<int>((similarity - 0.8) / 0.2 * (kSimilarHigh - kSimilarLow)),
                    "similar name"};
    }
    return {};
}

struct Service {
    NameKeys keys;
    int category = -1; // index into the categories seen
    bool radio = false;
};

struct Scored {
    int dvbv = -1;
    int score = 0;
    int named = 0; // the score before the provider's likelihood is added
    int level = 0; // the fit of the names alone
    int form = 0;  // 0 display name, 1 id
    int otherFormLevel = 0;
    std::string reason;
    bool mapped = false;
    bool contested = false;
};

// Where to look for the services that may fit a name: by its keys and by its words.
class ServiceIndex {
public:
    void add(int index, const NameKeys& keys)
    {
        for (const std::string* key : {&keys.full, &keys.base, &keys.core, &keys.bare, &keys.alias, &keys.aliasCore})
            if (!key->empty())
                m_byKey[*key].push_back(index);
        for (std::size_t i = 0; i < keys.words.size(); ++i)
            if (!keys.marker[i])
                m_byWord[keys.words[i]].push_back(index);
    }
    void collect(const NameKeys& keys, std::unordered_set<int>& into) const
    {
        for (const std::string* key : {&keys.full, &keys.base, &keys.core, &keys.bare, &keys.alias, &keys.aliasCore})
            if (const auto found = m_byKey.find(*key); !key->empty() && found != m_byKey.end())
                into.insert(found->second.begin(), found->second.end());
        for (std::size_t i = 0; i < keys.words.size(); ++i)
            if (const auto found = m_byWord.find(keys.words[i]); !keys.marker[i] && found != m_byWord.end())
                into.insert(found->second.begin(), found->second.end());
    }

private:
    std::unordered_map<std::string, std::vector<int>> m_byKey;
    std::unordered_map<std::string, std::vector<int>> m_byWord;
};

std::uint64_t serviceKey(std::uint16_t sid, std::uint16_t tsid, std::uint16_t onid)
{
    return static_cast<std::uint64_t>(onid) << 32 | static_cast<std::uint64_t>(tsid) << 16 | sid;
}

} // namespace

NameFit fitChannelNames(const std::string& xmltvName, const std::string& dvbvName, const ChannelAliases& aliases)
{
    return fit(makeKeys(parseChannelName(xmltvName), aliases), makeKeys(parseChannelName(dvbvName), aliases));
}

// Longer than the function-size limit; it is to be split into its passes.
// NOLINTNEXTLINE(readability-function-size)
std::vector<MatchProposal> proposeBestMatches(const TXMLTVChannelList& xmltvChannels,
                                              const TDVBVChannelList& dvbvChannels, const ChannelAliases& aliases,
                                              const ChannelMap& map, const BestMatchOptions& options)
{
    const int xmltvCount = xmltvChannels.Count();
    const int dvbvCount = dvbvChannels.Count();
    std::vector<MatchProposal> proposals(static_cast<std::size_t>(xmltvCount));

    std::vector<Service> services(static_cast<std::size_t>(dvbvCount));
    std::unordered_map<std::string, int> categoryIndex;
    std::unordered_map<std::uint64_t, std::vector<int>> byService;
    ServiceIndex index;
    for (int d = 0; d < dvbvCount; ++d) {
        const TDVBVChannel& channel = *dvbvChannels[d];
        Service& s = services[static_cast<std::size_t>(d)];
        s.keys = makeKeys(parseChannelName(channel.Name), aliases);
        s.radio = channel.IsRadio;
        // Providers are compared like names: "SES Astra" and "SES ASTRA" are one.
        const std::string category = parseChannelName(channel.Category).fullKey();
        s.category = categoryIndex.emplace(category, static_cast<int>(categoryIndex.size())).first->second;
        index.add(d, s.keys);
        const TEPGChannelID& id = channel.rEPGChannelID;
        byService[serviceKey(id.SID, id.TID, id.NID)].push_back(d);
    }

    // First round: how every candidate's names fit, the language of the guide and the map.
    std::vector<std::vector<Scored>> scored(static_cast<std::size_t>(xmltvCount));
    std::vector<std::string> guideLanguageOf(static_cast<std::size_t>(xmltvCount));
    for (int x = 0; x < xmltvCount; ++x) {
        const TXMLTVChannel& channel = *xmltvChannels[x];
        auto& list = scored[static_cast<std::size_t>(x)];
        std::unordered_map<int, std::size_t> at;
        for (const MappedService& m : map.servicesOf(channel.ID))
            if (const auto found = byService.find(serviceKey(m.sid, m.tsid, m.onid)); found != byService.end())
                for (const int d : found->second)
                    if (at.emplace(d, list.size()).second)
                        list.push_back(Scored{.dvbv = d,
                                              .score = kSameName,
                                              .named = kSameName,
                                              .level = kSameName,
                                              .reason = "map",
                                              .mapped = true});

        std::vector<NameKeys> forms;
        forms.push_back(makeKeys(parseChannelName(channel.DisplayName), aliases));
        forms.push_back(makeKeys(parseChannelId(channel.ID), aliases));
        const std::string language = !forms[1].name.language.empty() ? forms[1].name.language : options.guideLanguage;
        guideLanguageOf[static_cast<std::size_t>(x)] = language;
        const std::string country = !forms[1].name.country.empty()   ? forms[1].name.country
                                    : forms[1].name.language.empty() ? homeCountryOfLanguage(language)
                                                                     : std::string();
        std::unordered_set<int> candidates;
        for (const NameKeys& form : forms)
            index.collect(form, candidates);
        std::vector<int> ordered(candidates.begin(), candidates.end());
        std::sort(ordered.begin(), ordered.end());
        for (const int d : ordered) {
            if (at.count(d))
                continue;
            const Service& s = services[static_cast<std::size_t>(d)];
            NameFit fits[2] = {fit(forms[0], s.keys), fit(forms[1], s.keys)};
            fits[1].confidence = std::max(0, fits[1].confidence - (fits[1].confidence ? kIdPenalty : 0));
            const int form = fits[1].confidence > fits[0].confidence ? 1 : 0;
            Scored c;
            c.dvbv = d;
            c.level = fits[form].confidence;
            c.form = form;
            c.otherFormLevel = fits[1 - form].confidence;
            c.reason = fits[form].reason + (form == 1 ? " (id)" : "");
            if (c.level < kFloor)
                continue;
            c.score = c.level;
            const std::string& serviceLanguage = s.keys.name.language;
            if (!serviceLanguage.empty() && !language.empty() && serviceLanguage != language) {
                c.score -= kOtherLanguagePenalty;
                c.reason += ", other country";
            } else if (c.level == kWithoutCountry && !country.empty() && s.keys.name.country == country) {
                // The feed named for the guide's own country ("Eurosport 1 Deutschland").
                c.score += kHomeCountryBonus;
            }
            c.named = c.score;
            list.push_back(std::move(c));
        }
    }

    // The providers (categories) and transponders that carry the guide's channels: a channel found by its name in
    // one category only speaks for that category (and the same for transponders), and a service of a category
    // or transponder that many such channels speak for is likelier the guide's feed than a same-named one of a
    // provider that carries nothing else of this guide (a foreign feed of an international brand).
    // Counted per language of the guide's channels: the French channels of a German guide speak for other providers.
    std::unordered_map<std::string, int> languageIndex;
    std::vector<int> languageOf(static_cast<std::size_t>(xmltvCount));
    for (int x = 0; x < xmltvCount; ++x)
        languageOf[static_cast<std::size_t>(x)] =
            languageIndex.emplace(guideLanguageOf[static_cast<std::size_t>(x)], static_cast<int>(languageIndex.size()))
                .first->second;
    const auto groupAffinity = [&](auto groupOf, std::size_t groupCount, int language) {
        std::vector<int> total(groupCount);
        std::vector<int> hits(groupCount);
        for (int d = 0; d < dvbvCount; ++d)
            ++total[static_cast<std::size_t>(groupOf(d))];
        for (int x = 0; x < xmltvCount; ++x) {
            if (languageOf[static_cast<std::size_t>(x)] != language)
                continue;
            int only = -1;
            for (const Scored& c : scored[static_cast<std::size_t>(x)]) {
                if (c.level < kWithoutCountry || services[static_cast<std::size_t>(c.dvbv)].radio)
                    continue;
                const int g = groupOf(c.dvbv);
                only = only == -1 || only == g ? g : -2;
            }
            if (only >= 0)
                ++hits[static_cast<std::size_t>(only)];
        }
        // One channel found in a foreign package alone says little; a quarter of a package found says much.
        std::vector<int> result(groupCount);
        for (std::size_t g = 0; g < groupCount; ++g) {
            const double share = static_cast<double>(hits[g]) / std::max(1, total[g]);
            result[g] = hits[g] < 2 ? 0 : static_cast<int>(std::lround(std::min(1.0, share / 0.25) * kAffinity));
        }
        return result;
    };
    std::unordered_map<std::uint64_t, int> transponderIndex;
    std::vector<int> transponderOf(static_cast<std::size_t>(dvbvCount));
    for (int d = 0; d < dvbvCount; ++d) {
        const TEPGChannelID& id = dvbvChannels[d]->rEPGChannelID;
        const std::uint64_t key = serviceKey(0, id.TID, id.NID) | static_cast<std::uint64_t>(id.TunerType) << 48;
        transponderOf[static_cast<std::size_t>(d)] =
            transponderIndex.emplace(key, static_cast<int>(transponderIndex.size())).first->second;
    }
    std::vector<std::vector<int>> categoryAffinity;
    std::vector<std::vector<int>> transponderAffinity;
    for (int language = 0; language < static_cast<int>(languageIndex.size()); ++language) {
        categoryAffinity.push_back(groupAffinity([&](int d) { return services[static_cast<std::size_t>(d)].category; },
                                                 categoryIndex.size(), language));
        transponderAffinity.push_back(groupAffinity([&](int d) { return transponderOf[static_cast<std::size_t>(d)]; },
                                                    transponderIndex.size(), language));
    }
    // How likely the provider and transponder of c are the guide's for the channel x.
    const auto affinityOf = [&](const Scored& c, int x) {
        if (c.mapped)
            return kAffinity;
        const auto d = static_cast<std::size_t>(c.dvbv);
        const auto language = static_cast<std::size_t>(languageOf[static_cast<std::size_t>(x)]);
        return std::max(categoryAffinity[language][static_cast<std::size_t>(services[d].category)],
                        transponderAffinity[language][static_cast<std::size_t>(transponderOf[d])]);
    };

    for (int x = 0; x < xmltvCount; ++x) {
        auto& list = scored[static_cast<std::size_t>(x)];
        bool tvFits = false;
        for (Scored& c : list) {
            if (!c.mapped)
                c.score += affinityOf(c, x);
            if (!services[static_cast<std::size_t>(c.dvbv)].radio && c.level >= kContained)
                tvFits = true;
        }
        // A radio service is no candidate for a channel a TV service fits.
        if (tvFits)
            std::erase_if(
                list, [&](const Scored& c) { return !c.mapped && services[static_cast<std::size_t>(c.dvbv)].radio; });
    }

    // Without time sharing a service goes to the channel it fits best; a channel it fits clearly worse loses it.
    if (!options.timeSharing) {
        std::vector<int> bestScore(static_cast<std::size_t>(dvbvCount), -1);
        std::vector<int> bestCount(static_cast<std::size_t>(dvbvCount), 0);
        for (const auto& list : scored)
            for (const Scored& c : list) {
                const int s = c.mapped ? 1000 : c.score;
                auto& best = bestScore[static_cast<std::size_t>(c.dvbv)];
                if (s > best) {
                    best = s;
                    bestCount[static_cast<std::size_t>(c.dvbv)] = 1;
                } else if (s == best) {
                    ++bestCount[static_cast<std::size_t>(c.dvbv)];
                }
            }
        for (auto& list : scored) {
            std::erase_if(list, [&](const Scored& c) {
                return !c.mapped && bestScore[static_cast<std::size_t>(c.dvbv)] >= c.score + 8;
            });
            for (Scored& c : list) {
                const auto d = static_cast<std::size_t>(c.dvbv);
                const int s = c.mapped ? 1000 : c.score;
                c.contested = s < bestScore[d] || (s == bestScore[d] && bestCount[d] > 1);
            }
        }
    }

    for (int x = 0; x < xmltvCount; ++x) {
        auto& list = scored[static_cast<std::size_t>(x)];
        MatchProposal& proposal = proposals[static_cast<std::size_t>(x)];
        proposal.xmltvIndex = x;
        std::stable_sort(list.begin(), list.end(), [&](const Scored& a, const Scored& b) {
            if (a.mapped != b.mapped)
                return a.mapped;
            if (a.score != b.score)
                return a.score > b.score;
            if (a.contested != b.contested)
                return !a.contested;
            return dvbvChannels[a.dvbv]->ChannelNo < dvbvChannels[b.dvbv]->ChannelNo;
        });
        if (list.empty())
            continue;

        const Scored& best = list.front();
        const int bestAffinity = affinityOf(best, x);
        std::vector<bool> proposed(list.size());
        bool sure = false;
        if (best.mapped) {
            for (std::size_t i = 0; i < list.size(); ++i)
                proposed[i] = list[i].mapped;
            sure = true;
        } else {
            // The proposal pairs the best service and the other versions of its name (SD, HD, the same name twice),
            // when they come from a provider as likely as the best one's.
            // Below the equivalent names, the candidates that tie with the best (regional windows of one channel).
            const std::string& bestBase = services[static_cast<std::size_t>(best.dvbv)].keys.base;
            bool disagree = false;
            for (std::size_t i = 0; i < list.size(); ++i) {
                const Scored& c = list[i];
                const int levelInBestForm = c.form == best.form ? c.level : c.otherFormLevel;
                const bool family = best.level >= kEquivalent
                                        ? services[static_cast<std::size_t>(c.dvbv)].keys.base == bestBase &&
                                              levelInBestForm >= kEquivalent
                                        : c.score == best.score && best.level >= kPrefix - kFamilySpread;
                proposed[i] = i == 0 || (family && c.score >= best.score - kFamilySpread &&
                                         affinityOf(c, x) + kFamilySpread >= bestAffinity && !c.contested);
                if (c.level >= kEquivalent && levelInBestForm < kEquivalent)
                    disagree = true;
            }
            // A candidate competes unless it fits clearly worse or comes from a provider clearly less likely.
            bool competed = false;
            bool anyContested = false;
            std::unordered_map<std::string, int> sameName;
            const NameKeys& bestKeys = services[static_cast<std::size_t>(best.dvbv)].keys;
            for (std::size_t i = 0; i < list.size(); ++i) {
                const Scored& c = list[i];
                // The version of the best name for another country of the guide's language ("RTL Austria" beside
                // "RTL HD") is another version of that channel, not a rival.
                const NameKeys& keys = services[static_cast<std::size_t>(c.dvbv)].keys;
                const bool version = keys.core == bestKeys.core && !keys.name.language.empty() &&
                                     keys.name.language == guideLanguageOf[static_cast<std::size_t>(x)];
                if (!proposed[i] && !c.contested && !version && c.score > best.score - kSureLead &&
                    affinityOf(c, x) + kAffinityLead > bestAffinity)
                    competed = true;
                if (proposed[i] && c.contested)
                    anyContested = true;
                if (proposed[i])
                    ++sameName[services[static_cast<std::size_t>(c.dvbv)].keys.base];
            }
            // Three services or more of one name cannot be told apart (feeds of several countries in one package).
            const bool ambiguous =
                std::any_of(sameName.begin(), sameName.end(), [](const auto& n) { return n.second > 2; });
            const bool radio = services[static_cast<std::size_t>(best.dvbv)].radio;
            sure = best.level >= kSureLevel && best.named >= kSureLevel && !competed && !anyContested && !disagree &&
                   !ambiguous && (!radio || best.level == kSameName);
        }

        const auto proposedCount = static_cast<int>(std::count(proposed.begin(), proposed.end(), true));
        int others = std::max(0, options.maxCandidates - proposedCount);
        for (int pass = 0; pass < 2; ++pass)
            for (std::size_t i = 0; i < list.size(); ++i) {
                if (proposed[i] != (pass == 0))
                    continue;
                if (pass == 1 && others-- <= 0)
                    break;
                const Scored& c = list[i];
                proposal.candidates.push_back({c.dvbv,
                                               std::clamp(c.mapped ? kSameName : std::min(c.level, c.score), 0, 100),
                                               c.reason, proposed[i]});
            }
        proposal.sure = sure;
    }
    return proposals;
}

} // namespace orvex
