#include "pairing/BestMatch.h"

#include "pairing/ChannelAliases.h"
#include "pairing/ChannelMap.h"
#include "pairing/ChannelNames.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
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
// Sure: names that fit at least this well, and no other candidate within kSureLead that comes from a provider
// within kAffinityLead of the best one's.
constexpr int kSureLevel = 88;
constexpr int kSureLead = 6;
constexpr int kAffinityLead = 5;
// The most a provider that carries the guide's channels adds to a score.
constexpr int kAffinity = 10;
// The feed named for the guide's own country leads a same-named feed of any provider.
constexpr int kHomeCountryBonus = kSameName - kWithoutCountry + kAffinity + 2;
// Other versions of the best name are proposed with it within this much score and provider likelihood.
constexpr int kFamilySpread = 4;

// A name with the keys it is compared by.
struct NameKeys {
    ChannelName name;
    std::string full;
    std::string base;
    std::string family; // without quality and filler words: "RTL Television" and "RTL HD" are one family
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
    for (const NameWord& w : name.m_words) {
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
            std::string key = "#";
            key += std::to_string(g);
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
    for (const NameWord& w : name.m_words)
        if (w.kind != NameWordKind::Quality && w.kind != NameWordKind::Filler)
            keys.family += w.text;
    keys.core = name.coreKey();
    keys.bare = name.bareKey();
    if (keys.bare.empty())
        keys.bare = keys.core;
    for (const NameWord& w : name.m_words)
        if (w.kind == NameWordKind::Quality) {
            for (const char c : w.text)
                keys.quality += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
            break;
        }
    keys.name = std::move(name);
    addWords(keys, keys.name);
    std::vector<std::string> baseWords;
    for (const NameWord& w : keys.name.m_words)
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
        if (!xn.m_fromId && !xn.m_language.empty() &&
            (xn.m_country.empty() ? xn.m_language != dn.m_language : xn.m_country != dn.m_country))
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

// The first n words of a name, as one key.
std::string wordsKey(const NameKeys& keys, std::size_t n)
{
    std::string key;
    for (std::size_t i = 0; i < n && i < keys.words.size(); ++i)
        key += keys.words[i] + '\x1f';
    return key;
}

// The language of a display name's lang attribute: "de" for "de-AT" or "DE".
std::string primaryLanguage(std::string_view lang)
{
    std::string language;
    for (const char c : lang.substr(0, lang.find_first_of("-_")))
        language += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return language;
}

// One run of best match: the passes over the two lists, each a member function.
class Matcher {
public:
    Matcher(const XMLTVChannelList& xmltvChannels, const DVBVChannelList& dvbvChannels, const ChannelAliases& aliases,
            const BestMatchOptions& options)
        : m_xmltv(xmltvChannels),
          m_dvbv(dvbvChannels),
          m_aliases(aliases),
          m_options(options),
          m_scored(static_cast<std::size_t>(xmltvChannels.count())),
          m_languageOf(static_cast<std::size_t>(xmltvChannels.count())),
          m_guideLanguageOf(static_cast<std::size_t>(xmltvChannels.count())),
          m_countryOf(static_cast<std::size_t>(xmltvChannels.count())),
          m_forms(static_cast<std::size_t>(xmltvChannels.count()))
    {
    }

    std::vector<MatchProposal> run(const ChannelMap& map)
    {
        m_guideLanguage = m_options.guideLanguage.empty() ? languageOfMostIds() : m_options.guideLanguage;
        indexServices();
        readGuideNames();
        for (int x = 0; x < m_xmltv.count(); ++x)
            scoreNames(x, map);
        weighProviders();
        for (int x = 0; x < m_xmltv.count(); ++x)
            addAffinityAndDropRadio(x);
        if (!m_options.timeSharing)
            giveEachServiceToOneChannel();
        std::vector<MatchProposal> proposals(static_cast<std::size_t>(m_xmltv.count()));
        for (int x = 0; x < m_xmltv.count(); ++x)
            proposals[static_cast<std::size_t>(x)] = propose(x);
        return proposals;
    }

private:
    const Service& service(int d) const { return m_services[static_cast<std::size_t>(d)]; }

    // The language that the top-level domains of most of the guide's ids name ("de" for "DasErste.de"); empty when
    // fewer than half of the ids name one language.
    std::string languageOfMostIds() const
    {
        std::unordered_map<std::string, int> count;
        for (const auto& channel : m_xmltv)
            if (std::string language = parseChannelId(channel->id).m_language; !language.empty())
                ++count[language];
        for (const auto& [language, n] : count)
            if (2 * n > m_xmltv.count())
                return language;
        return {};
    }
    std::vector<Scored>& scored(int x) { return m_scored[static_cast<std::size_t>(x)]; }

    void indexServices()
    {
        m_services.resize(static_cast<std::size_t>(m_dvbv.count()));
        m_transponderOf.resize(m_services.size());
        std::unordered_map<std::uint64_t, int> transponders;
        for (int d = 0; d < m_dvbv.count(); ++d) {
            const DVBVChannel& channel = *m_dvbv[d];
            Service& s = m_services[static_cast<std::size_t>(d)];
            s.keys = makeKeys(parseChannelName(channel.name), m_aliases);
            s.radio = channel.isRadio;
            // Providers are compared like names: "SES Astra" and "SES ASTRA" are one.
            const std::string category = parseChannelName(channel.category).fullKey();
            s.category = m_categories.emplace(category, static_cast<int>(m_categories.size())).first->second;
            m_index.add(d, s.keys);
            const EPGChannelID& id = channel.rEPGChannelID;
            m_byService[serviceKey(id.m_sid, id.m_tid, id.m_nid)].push_back(d);
            const std::uint64_t transponder = serviceKey(0, id.m_tid, id.m_nid) | std::uint64_t{id.m_tunerType} << 48;
            m_transponderOf[static_cast<std::size_t>(d)] =
                transponders.emplace(transponder, static_cast<int>(transponders.size())).first->second;
        }
        m_transponderCount = transponders.size();
    }

    // The names, languages and countries of the guide's channels, and the leading words of its longer names.
    void readGuideNames()
    {
        for (int x = 0; x < m_xmltv.count(); ++x) {
            const XMLTVChannel& channel = *m_xmltv[x];
            const auto i = static_cast<std::size_t>(x);
            m_forms[i] = {makeKeys(parseChannelName(channel.displayName), m_aliases),
                          makeKeys(parseChannelId(channel.id), m_aliases)};
            const ChannelName& idName = m_forms[i][1].name;
            const std::string nameLanguage = primaryLanguage(channel.language);
            const std::string& language = !idName.m_language.empty() ? idName.m_language
                                          : !nameLanguage.empty()    ? nameLanguage
                                                                     : m_guideLanguage;
            m_guideLanguageOf[i] = language;
            m_languageOf[i] = m_languages.emplace(language, static_cast<int>(m_languages.size())).first->second;
            m_countryOf[i] = !idName.m_country.empty()   ? idName.m_country
                             : idName.m_language.empty() ? homeCountryOfLanguage(language)
                                                         : std::string();
            for (const NameKeys& form : m_forms[i])
                for (std::size_t n = form.words.size(); n-- > 1;) {
                    if (form.marker[n])
                        break;
                    m_guidePrefixes.insert(wordsKey(form, n));
                }
        }
    }

    // How the names of every candidate fit the channel x, with the guide's language; the map's services first.
    void scoreNames(int x, const ChannelMap& map)
    {
        const XMLTVChannel& channel = *m_xmltv[x];
        auto& list = scored(x);
        std::unordered_set<int> mapped;
        for (const MappedService& m : map.servicesOf(channel.id))
            if (const auto found = m_byService.find(serviceKey(m.sid, m.tsid, m.onid)); found != m_byService.end())
                for (const int d : found->second)
                    if (mapped.insert(d).second)
                        list.push_back(Scored{.dvbv = d,
                                              .score = kSameName,
                                              .named = kSameName,
                                              .level = kSameName,
                                              .reason = "map",
                                              .mapped = true});

        const std::array<NameKeys, 2>& forms = m_forms[static_cast<std::size_t>(x)];
        const std::string& language = m_guideLanguageOf[static_cast<std::size_t>(x)];
        const std::string& country = m_countryOf[static_cast<std::size_t>(x)];
        std::unordered_set<int> candidates;
        for (const NameKeys& form : forms)
            m_index.collect(form, candidates);
        std::vector<int> ordered(candidates.begin(), candidates.end());
        std::sort(ordered.begin(), ordered.end());
        for (const int d : ordered) {
            if (mapped.count(d) == 0)
                if (auto c = scoreCandidate(forms, d, language, country))
                    list.push_back(std::move(*c));
        }
    }

    // The fit of the service d to the channel's two names, with the language's penalty or bonus; none below kFloor.
    std::optional<Scored> scoreCandidate(const std::array<NameKeys, 2>& forms, int d, const std::string& language,
                                         const std::string& country) const
    {
        const Service& s = service(d);
        std::array<NameFit, 2> fits = {fit(forms[0], s.keys), fit(forms[1], s.keys)};
        fits[1].confidence = std::max(0, fits[1].confidence - (fits[1].confidence ? kIdPenalty : 0));
        const int form = fits[1].confidence > fits[0].confidence ? 1 : 0;
        const NameFit& best = fits[static_cast<std::size_t>(form)];
        if (best.confidence < kFloor)
            return std::nullopt;
        Scored c;
        c.dvbv = d;
        c.level = best.confidence;
        c.form = form;
        c.otherFormLevel = fits[static_cast<std::size_t>(1 - form)].confidence;
        c.reason = best.reason + (form == 1 ? " (id)" : "");
        c.score = c.level;
        const std::string& serviceLanguage = s.keys.name.m_language;
        if (!serviceLanguage.empty() && !language.empty() && serviceLanguage != language) {
            c.score -= kOtherLanguagePenalty;
            c.reason += ", other country";
        } else if (c.level == kWithoutCountry && !country.empty() && s.keys.name.m_country == country) {
            // The feed named for the guide's own country ("Eurosport 1 Deutschland").
            c.score += kHomeCountryBonus;
        }
        c.named = c.score;
        return c;
    }

    // The providers (categories) and transponders that carry the guide's channels: a channel found by its name in
    // one category only speaks for that category (and the same for transponders), and a service of a category or
    // transponder many of whose services such channels speak for is likelier the guide's feed than a same-named one
    // of a provider that carries nothing else of this guide (a foreign feed of an international brand). Counted per
    // language of the guide's channels: the French channels of a German guide speak for other providers.
    void weighProviders()
    {
        std::vector<std::string> languageNames(m_languages.size());
        for (const auto& entry : m_languages)
            languageNames[static_cast<std::size_t>(entry.second)] = entry.first;
        for (int language = 0; language < static_cast<int>(m_languages.size()); ++language) {
            const std::string& name = languageNames[static_cast<std::size_t>(language)];
            m_categoryAffinity.push_back(
                groupAffinity([this](int d) { return service(d).category; }, m_categories.size(), language, name));
            m_transponderAffinity.push_back(
                groupAffinity([this](int d) { return m_transponderOf[static_cast<std::size_t>(d)]; },
                              m_transponderCount, language, name));
        }
    }

    template <class GroupOf>
    std::vector<int> groupAffinity(GroupOf groupOf, std::size_t groupCount, int language,
                                   const std::string& languageName)
    {
        std::vector<int> total(groupCount);
        std::vector<double> hits(groupCount);
        std::vector<int> voters(groupCount);
        std::vector<int> exclusive(groupCount); // channels found in this group only
        std::vector<bool> home(groupCount);     // a channel is found in the group under a name for its own country
        for (int d = 0; d < m_dvbv.count(); ++d)
            ++total[static_cast<std::size_t>(groupOf(d))];
        std::vector<int> groups;
        for (int x = 0; x < m_xmltv.count(); ++x) {
            if (m_languageOf[static_cast<std::size_t>(x)] != language)
                continue;
            groups.clear();
            for (const Scored& c : scored(x)) {
                if (c.level < kWithoutCountry || service(c.dvbv).radio)
                    continue;
                const int g = groupOf(c.dvbv);
                if (std::find(groups.begin(), groups.end(), g) == groups.end())
                    groups.push_back(g);
                if (!languageName.empty() && service(c.dvbv).keys.name.m_language == languageName)
                    home[static_cast<std::size_t>(g)] = true;
            }
            // A channel found in several groups (SD and HD on two transponders, feeds of many countries) shares
            // its vote among them: an international brand speaks little for each of its countries' packages.
            for (const int g : groups) {
                hits[static_cast<std::size_t>(g)] += 1.0 / static_cast<double>(groups.size());
                ++voters[static_cast<std::size_t>(g)];
            }
            if (groups.size() == 1)
                ++exclusive[static_cast<std::size_t>(groups.front())];
        }
        // Channels found in a foreign package only as shared brands say little, and so does one channel alone; a
        // quarter of a package found says much. A package that carries a channel under a name for a country of the
        // channel's language ("MTV HD AT") is made for that audience, though: two channels found in it speak for it
        // even when each is found elsewhere too, as the brands of an international broadcaster are.
        std::vector<int> result(groupCount);
        for (std::size_t g = 0; g < groupCount; ++g) {
            const double share = hits[g] / std::max(1, total[g]);
            const int byShare = static_cast<int>(std::lround(std::min(1.0, share / 0.25) * kAffinity));
            if (voters[g] < 2)
                result[g] = 0;
            else if (exclusive[g] > 0)
                result[g] = byShare;
            else if (home[g])
                result[g] = std::max(byShare, kAffinity / 2);
        }
        return result;
    }

    // How likely the provider and transponder of c are the guide's for the channel x.
    int affinityOf(const Scored& c, int x) const
    {
        if (c.mapped)
            return kAffinity;
        const auto language = static_cast<std::size_t>(m_languageOf[static_cast<std::size_t>(x)]);
        return std::max(m_categoryAffinity[language][static_cast<std::size_t>(service(c.dvbv).category)],
                        m_transponderAffinity[language][static_cast<std::size_t>(
                            m_transponderOf[static_cast<std::size_t>(c.dvbv)])]);
    }

    // A radio service is no candidate for a channel a TV service fits.
    void addAffinityAndDropRadio(int x)
    {
        auto& list = scored(x);
        bool tvFits = false;
        for (Scored& c : list) {
            if (!c.mapped)
                c.score += affinityOf(c, x);
            if (!service(c.dvbv).radio && c.level >= kContained)
                tvFits = true;
        }
        if (tvFits)
            std::erase_if(list, [this](const Scored& c) { return !c.mapped && service(c.dvbv).radio; });
    }

    // Without time sharing a service goes to the channel it fits best; a channel it fits clearly worse loses it.
    void giveEachServiceToOneChannel()
    {
        std::vector<int> bestScore(m_services.size(), -1);
        std::vector<int> bestCount(m_services.size(), 0);
        const auto rank = [](const Scored& c) { return c.mapped ? 1000 : c.score; };
        for (const auto& list : m_scored)
            for (const Scored& c : list) {
                const auto d = static_cast<std::size_t>(c.dvbv);
                if (rank(c) > bestScore[d]) {
                    bestScore[d] = rank(c);
                    bestCount[d] = 1;
                } else if (rank(c) == bestScore[d]) {
                    ++bestCount[d];
                }
            }
        for (auto& list : m_scored) {
            std::erase_if(list, [&](const Scored& c) {
                return !c.mapped && bestScore[static_cast<std::size_t>(c.dvbv)] >= c.score + 8;
            });
            for (Scored& c : list) {
                const auto d = static_cast<std::size_t>(c.dvbv);
                c.contested = rank(c) < bestScore[d] || (rank(c) == bestScore[d] && bestCount[d] > 1);
            }
        }
    }

    MatchProposal propose(int x)
    {
        auto& list = scored(x);
        MatchProposal proposal;
        proposal.xmltvIndex = x;
        std::stable_sort(list.begin(), list.end(), [this](const Scored& a, const Scored& b) {
            if (a.mapped != b.mapped)
                return a.mapped;
            if (a.score != b.score)
                return a.score > b.score;
            if (a.contested != b.contested)
                return !a.contested;
            return m_dvbv[a.dvbv]->channelNo < m_dvbv[b.dvbv]->channelNo;
        });
        if (list.empty())
            return proposal;
        std::vector<bool> proposed(list.size());
        if (list.front().mapped) {
            for (std::size_t i = 0; i < list.size(); ++i)
                proposed[i] = list[i].mapped;
            proposal.sure = true;
        } else {
            proposal.sure = chooseProposed(x, list, proposed);
        }
        const auto proposedCount = static_cast<int>(std::count(proposed.begin(), proposed.end(), true));
        int others = std::max(0, m_options.maxCandidates - proposedCount);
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
        return proposal;
    }

    // Marks the proposed candidates of the sorted list: the best service and the other versions of its name (SD,
    // HD, the same name twice) from a provider as likely as the best one's; below the equivalent names the
    // candidates that tie with the best (regional windows of one channel). True when the proposal is sure.
    bool chooseProposed(int x, const std::vector<Scored>& list, std::vector<bool>& proposed) const
    {
        const Scored& best = list.front();
        const int bestAffinity = affinityOf(best, x);
        const NameKeys& bestKeys = service(best.dvbv).keys;
        bool disagree = false;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Scored& c = list[i];
            const int levelInBestForm = c.form == best.form ? c.level : c.otherFormLevel;
            const bool family = best.level >= kEquivalent
                                    ? service(c.dvbv).keys.family == bestKeys.family && levelInBestForm >= kEquivalent
                                    : c.score == best.score && best.level >= kPrefix - kFamilySpread;
            proposed[i] = i == 0 || (family && affinityOf(c, x) + kFamilySpread >= bestAffinity && !c.contested);
            // The display name and the id name two different channels.
            if (c.level >= kEquivalent && levelInBestForm < kEquivalent)
                disagree = true;
        }
        // A candidate competes unless it fits clearly worse or comes from a provider clearly less likely.
        bool competed = false;
        bool anyContested = false;
        bool unknownProvider = false;
        const bool homeFeed =
            !bestKeys.name.m_country.empty() && bestKeys.name.m_country == m_countryOf[static_cast<std::size_t>(x)];
        std::unordered_map<std::string, int> sameName;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Scored& c = list[i];
            // The version of the best name for another country of the guide's language ("RTL Austria" beside
            // "RTL HD") is another version of that channel, not a rival.
            const NameKeys& keys = service(c.dvbv).keys;
            const bool version = keys.core == bestKeys.core && !keys.name.m_language.empty() &&
                                 keys.name.m_language == m_guideLanguageOf[static_cast<std::size_t>(x)];
            // Beside the feed named for the guide's country, a feed of that name that names no country is another
            // country's or the same one again ("EUROSPORT 1" beside "Eurosport 1 Deutschland").
            const bool plainBesideHomeFeed =
                homeFeed && keys.core == bestKeys.core && keys.name.m_country.empty() && keys.name.m_language.empty();
            if (!proposed[i] && !c.contested && !version && !plainBesideHomeFeed && c.score > best.score - kSureLead &&
                affinityOf(c, x) + kAffinityLead > bestAffinity)
                competed = true;
            if (proposed[i] && c.contested)
                anyContested = true;
            // The same name again from another provider that carries none of the guide's channels may be another
            // country's feed of the brand ("EUROSPORT 2" of a Spanish and of a French package): the user decides.
            if (proposed[i] && i > 0 && keys.full == bestKeys.full &&
                service(c.dvbv).category != service(best.dvbv).category && !c.mapped && affinityOf(c, x) == 0)
                unknownProvider = true;
            if (proposed[i])
                ++sameName[keys.full];
        }
        // Three services or more of one name cannot be told apart (feeds of several countries in one package).
        const bool ambiguous =
            std::any_of(sameName.begin(), sameName.end(), [](const auto& n) { return n.second > 2; });
        const bool radio = service(best.dvbv).radio;
        const bool clear = (best.level >= kSureLevel && best.named >= kSureLevel && !competed) ||
                           areRegionalWindows(x, list, proposed) || isTheOnlyNameContainingIt(x, list) ||
                           isTheOnlyNameWithoutFiller(x, list);
        return clear && !anyContested && !unknownProvider && !disagree && !ambiguous &&
               (!radio || best.level == kSameName);
    }

    // The one service whose name holds every word of the channel's name with a word of its own put between them
    // ("Sky Cinema Action" for "Sky Action"), from a provider that carries the guide's channels, while nothing
    // else fits at all.
    bool isTheOnlyNameContainingIt(int x, const std::vector<Scored>& list) const
    {
        const Scored& best = list.front();
        const NameKeys& name = m_forms[static_cast<std::size_t>(x)][static_cast<std::size_t>(best.form)];
        const NameKeys& keys = service(best.dvbv).keys;
        return isTheOnlySupportedFit(x, list) && containedWithoutMarkers(name, keys) &&
               !leadsWithoutMarkers(name, keys) && name.words.back() == keys.words.back();
    }

    // The one service whose name is the channel's but for a word such as "TV" or "Channel" ("Radio Bremen HD" for
    // "Radio Bremen TV"), under the same conditions.
    bool isTheOnlyNameWithoutFiller(int x, const std::vector<Scored>& list) const
    {
        return isTheOnlySupportedFit(x, list) && list.front().level >= kEquivalent;
    }

    // Nothing but one TV service fits, unclaimed, from a provider that carries the guide's channels, and it names
    // no country of another language.
    bool isTheOnlySupportedFit(int x, const std::vector<Scored>& list) const
    {
        const Scored& best = list.front();
        return list.size() == 1 && !best.contested && !service(best.dvbv).radio && best.named >= best.level &&
               affinityOf(best, x) >= kAffinity / 2;
    }

    // Regional windows of one channel ("WDR HD Köln", "WDR HD Bonn" for "WDR"): two or more services of one
    // provider that carries the guide's channels, each the channel's name with words of its own added, and no
    // other service that fits as well. When the guide itself has a longer name that begins the same, the longer
    // names are channels of a family ("Sky Atlantic" beside "Sky"), not windows.
    bool areRegionalWindows(int x, const std::vector<Scored>& list, const std::vector<bool>& proposed) const
    {
        const Scored& best = list.front();
        const NameKeys& name = m_forms[static_cast<std::size_t>(x)][static_cast<std::size_t>(best.form)];
        if (best.level >= kEquivalent || m_guidePrefixes.count(wordsKey(name, name.words.size())) > 0 ||
            affinityOf(best, x) < kAffinity / 2)
            return false;
        int windows = 0;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const Scored& c = list[i];
            const Service& s = service(c.dvbv);
            if (!proposed[i]) {
                if (c.level >= best.level)
                    return false;
                continue;
            }
            if (s.radio || c.contested || c.form != best.form || s.category != service(best.dvbv).category ||
                !leadsWithoutMarkers(name, s.keys))
                return false;
            ++windows;
        }
        return windows >= 2;
    }

    const XMLTVChannelList& m_xmltv;
    const DVBVChannelList& m_dvbv;
    const ChannelAliases& m_aliases;
    const BestMatchOptions& m_options;
    std::vector<Service> m_services;
    ServiceIndex m_index;
    std::unordered_map<std::uint64_t, std::vector<int>> m_byService;
    std::unordered_map<std::string, int> m_categories;
    std::vector<int> m_transponderOf;
    std::size_t m_transponderCount = 0;
    std::vector<std::vector<Scored>> m_scored;
    std::unordered_map<std::string, int> m_languages;
    std::vector<int> m_languageOf;
    std::vector<std::string> m_guideLanguageOf;
    std::vector<std::string> m_countryOf;            // the country the channel's feed is most likely for
    std::vector<std::array<NameKeys, 2>> m_forms;    // the display name and the id of each channel
    std::unordered_set<std::string> m_guidePrefixes; // the leading words of the guide's longer names
    std::string m_guideLanguage;                     // for the channels whose id names no language
    std::vector<std::vector<int>> m_categoryAffinity;
    std::vector<std::vector<int>> m_transponderAffinity;
};

} // namespace

NameFit fitChannelNames(const std::string& xmltvName, const std::string& dvbvName, const ChannelAliases& aliases)
{
    return fit(makeKeys(parseChannelName(xmltvName), aliases), makeKeys(parseChannelName(dvbvName), aliases));
}

std::vector<MatchProposal> proposeBestMatches(const XMLTVChannelList& xmltvChannels,
                                              const DVBVChannelList& dvbvChannels, const ChannelAliases& aliases,
                                              const ChannelMap& map, const BestMatchOptions& options)
{
    return Matcher(xmltvChannels, dvbvChannels, aliases, options).run(map);
}

} // namespace orvex
