// How well best-match pairing pairs real channel lists, beside the five auto-pair passes with their default criteria
// and every question answered "Yes". Reads a folder of tab-separated lists: channels-astra.tsv (the receiver's
// services), xmltv-<set>.tsv (each guide's channels) and truth.tsv (which services are which guide channel).
// The figures come twice: "strict" takes a channel's right services from its own set's truth rows, "joined" also
// from the other set's rows for the same Rytec id. A proposal is right when the service it leads with is right and
// none it pairs beside it is another channel's (by the truth) or of another kind (radio beside TV).
// Usage: bench_bestmatch <folder> [--aliases <file>] [--details] [--no-language] [--scale N]
// --no-language leaves the guide's language to what its ids and display names tell, as a run that is not told it.
// --scale N also times best match over the receiver list and the guides repeated N times (as other lists of
// similar names).
#include "pairing/AutoPair.h"
#include "pairing/BestMatch.h"
#include "pairing/ChannelAliases.h"
#include "pairing/ChannelMap.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Row = std::vector<std::string>;

// The rows of a tab-separated file with a header line, as maps from column name to value.
std::vector<std::map<std::string, std::string>> readTable(const std::string& path)
{
    std::ifstream in(path);
    std::vector<std::map<std::string, std::string>> rows;
    std::string line;
    Row header;
    const auto split = [](const std::string& text) {
        Row fields;
        std::stringstream s(text);
        std::string field;
        while (std::getline(s, field, '\t'))
            fields.push_back(field);
        if (!text.empty() && text.back() == '\t')
            fields.emplace_back();
        return fields;
    };
    if (std::getline(in, line))
        header = split(line);
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const Row fields = split(line);
        std::map<std::string, std::string> row;
        for (std::size_t i = 0; i < header.size(); ++i)
            row[header[i]] = i < fields.size() ? fields[i] : std::string();
        rows.push_back(std::move(row));
    }
    return rows;
}

std::uint16_t number(const std::string& text)
{
    return static_cast<std::uint16_t>(std::stoul(text));
}

struct Figures {
    int channels = 0;
    int pairable = 0;
    int sureRight = 0;
    int sureWrong = 0;
    int sureUnjudged = 0; // sure for a channel the truth does not cover
    int allRight = 0;
    int allWrong = 0;
    int review = 0;         // rows a user must look at: not sure, with a candidate
    int restFirstRight = 0; // pairable, not surely paired right: the first candidate is right
    int rest = 0;
    int extraPairs = 0; // services of right proposals that the truth gives to no channel
    int questions = 0;  // the five passes: questions asked
    double milliseconds = 0;
};

void print(const std::string& what, const Figures& f, bool passes)
{
    const auto pct = [&](int n) { return f.pairable ? 100.0 * n / f.pairable : 0.0; };
    std::printf("  %-22s pairable %3d | sure right %3d (%5.1f%%) wrong %2d (%4.1f%%)", what.c_str(), f.pairable,
                f.sureRight, pct(f.sureRight), f.sureWrong, pct(f.sureWrong));
    std::printf(" | all right %3d (%5.1f%%) wrong %2d (%4.1f%%)", f.allRight, pct(f.allRight), f.allWrong,
                pct(f.allWrong));
    if (passes)
        std::printf(" | questions %4d", f.questions);
    else
        std::printf(" | review rows %3d | rest: first right %d/%d | sure outside truth %d | extra pairs %d", f.review,
                    f.restFirstRight, f.rest, f.sureUnjudged, f.extraPairs);
    std::printf(" | %.1f ms\n", f.milliseconds);
}

using ServiceSets = std::map<std::string, std::set<std::int64_t>>; // guide channel id -> its right services

std::int64_t serviceId(const std::map<std::string, std::string>& row)
{
    return orvex::EPGChannelID::fromChannel(number(row.at("sid")), number(row.at("tsid")), number(row.at("onid")), 1)
        .id();
}

// The lists hold their records by unique pointer and are neither copied nor moved: they are filled in place.
void readServices(const std::string& path, orvex::DVBVChannelList& dvbv)
{
    for (const auto& row : readTable(path)) {
        auto channel = std::make_unique<orvex::DVBVChannel>();
        channel->rEPGChannelID =
            orvex::EPGChannelID::fromChannel(number(row.at("sid")), number(row.at("tsid")), number(row.at("onid")), 1);
        if (dvbv.find(channel->rEPGChannelID))
            continue;
        channel->channelNo = dvbv.count();
        channel->name = row.at("name");
        channel->category = row.at("provider");
        channel->isRadio = row.at("kind") == "radio";
        channel->isEncrypted = row.at("encrypted") == "yes";
        dvbv.add(std::move(channel));
    }
}

// A guide's channels, and the language of its first channel that names one.
void readGuide(const std::string& path, orvex::XMLTVChannelList& xmltv, std::string& language)
{
    for (const auto& row : readTable(path)) {
        if (xmltv.find(row.at("xmltv_id")))
            continue;
        auto channel = std::make_unique<orvex::XMLTVChannel>();
        channel->id = row.at("xmltv_id");
        channel->displayName = row.at("display_name_1");
        channel->language = row.count("lang") ? row.at("lang") : std::string();
        if (language.empty())
            language = channel->language;
        xmltv.add(std::move(channel));
    }
}

// Two readings of which services are a channel's, per set. Strict: the rows of the channel's own set. Joined: every
// service either set links to the channel's Rytec id (or to an id the map gives one of the same services), since
// both sets were joined with the same public map and reviewed per service: one set may list only the HD service of
// a channel whose SD service the other lists.
struct Truth {
    std::map<std::string, ServiceSets> strict;
    std::map<std::string, ServiceSets> joined;
};

Truth readTruth(const std::string& path)
{
    Truth truth;
    std::map<std::string, std::map<std::string, std::set<std::string>>> rytecIdsOf;
    ServiceSets servicesOfRytecId;
    const auto lower = [](std::string text) {
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return text;
    };
    for (const auto& row : readTable(path)) {
        const std::int64_t service = serviceId(row);
        truth.strict[row.at("xmltv_set")][row.at("xmltv_id")].insert(service);
        const std::string rytecId = lower(row.count("rytec_id") ? row.at("rytec_id") : std::string());
        if (!rytecId.empty()) {
            rytecIdsOf[row.at("xmltv_set")][row.at("xmltv_id")].insert(rytecId);
            servicesOfRytecId[rytecId].insert(service);
        }
    }
    // Ids the map gives one service are one channel under two names (a rename between map versions).
    std::map<std::string, std::string> sameChannel;
    const auto channelOf = [&](std::string rytecId) {
        while (sameChannel.count(rytecId) && sameChannel[rytecId] != rytecId)
            rytecId = sameChannel[rytecId];
        return rytecId;
    };
    std::map<std::int64_t, std::string> firstIdOf;
    for (const auto& [rytecId, services] : servicesOfRytecId)
        for (const std::int64_t service : services)
            if (const auto [found, added] = firstIdOf.emplace(service, rytecId); !added)
                sameChannel[channelOf(rytecId)] = channelOf(found->second);
    ServiceSets servicesOfChannel;
    for (const auto& [rytecId, services] : servicesOfRytecId)
        servicesOfChannel[channelOf(rytecId)].insert(services.begin(), services.end());
    truth.joined = truth.strict;
    for (auto& [set, channels] : truth.joined)
        for (auto& [id, services] : channels)
            for (const std::string& rytecId : rytecIdsOf[set][id]) {
                const auto& same = servicesOfChannel[channelOf(rytecId)];
                services.insert(same.begin(), same.end());
            }
    return truth;
}

double millisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// What the five passes with default criteria pair when every question is answered "Yes".
struct PassResult {
    std::map<std::string, std::vector<std::int64_t>> made; // guide channel id -> the services paired with it
    std::set<std::string> silent;                          // paired by pass 0 (Exact) without a question
    int questions = 0;
    double milliseconds = 0;
};

PassResult runFivePasses(const orvex::XMLTVChannelList& xmltv, const orvex::DVBVChannelList& dvbv)
{
    PassResult result;
    orvex::ChannelPairList pairs;
    bool asked = false;
    std::vector<orvex::XMLTVChannel*> xs;
    std::vector<orvex::DVBVChannel*> ds;
    for (const auto& x : xmltv)
        xs.push_back(x.get());
    for (const auto& d : dvbv)
        ds.push_back(d.get());
    orvex::AutoPairSession session(
        orvex::AutoPairCriteria{}, pairs,
        [&](const orvex::XMLTVChannel&, const orvex::DVBVChannel&, orvex::MatchType) {
            ++result.questions;
            asked = true;
            return orvex::AutoPairAnswer::Yes;
        },
        [&](orvex::XMLTVChannel& x, orvex::DVBVChannel& d) {
            if (!asked)
                result.silent.insert(x.id);
            asked = false;
            orvex::addChannelPair(pairs, d, x);
        });
    const auto start = std::chrono::steady_clock::now();
    session.run(xs, ds);
    result.milliseconds = millisecondsSince(start);
    for (const auto& pair : pairs)
        result.made[pair->id].push_back(pair->rEPGChannelID.id());
    return result;
}

Figures judgePasses(const PassResult& passes, const orvex::XMLTVChannelList& xmltv, const ServiceSets& right)
{
    Figures f;
    f.questions = passes.questions;
    f.milliseconds = passes.milliseconds;
    for (const auto& x : xmltv) {
        const auto found = right.find(x->id);
        if (found == right.end())
            continue;
        ++f.pairable;
        const auto made = passes.made.find(x->id);
        if (made == passes.made.end() || made->second.empty())
            continue;
        const bool ok = std::all_of(made->second.begin(), made->second.end(),
                                    [&](std::int64_t s) { return found->second.count(s) > 0; });
        (ok ? f.allRight : f.allWrong)++;
        if (passes.silent.count(x->id))
            (ok ? f.sureRight : f.sureWrong)++;
    }
    return f;
}

// Judges best match's proposals for one guide against one reading of the truth.
class ProposalJudge {
public:
    ProposalJudge(const orvex::XMLTVChannelList& xmltv, const orvex::DVBVChannelList& dvbv, const ServiceSets& right,
                  std::set<std::int64_t> known, bool details)
        : m_xmltv(xmltv), m_dvbv(dvbv), m_right(right), m_known(std::move(known)), m_details(details)
    {
    }

    Figures judge(const std::vector<orvex::MatchProposal>& proposals) const
    {
        Figures f;
        f.channels = m_xmltv.count();
        for (const auto& p : proposals)
            judgeOne(p, f);
        return f;
    }

private:
    std::int64_t serviceOf(int dvbvIndex) const { return m_dvbv[dvbvIndex]->rEPGChannelID.id(); }
    bool isRight(const std::string& id, int dvbvIndex) const
    {
        const auto found = m_right.find(id);
        return found != m_right.end() && found->second.count(serviceOf(dvbvIndex)) > 0;
    }

    // The truth lists the services the map links to a channel, not every version of it: a proposal is right when it
    // leads with a right service and pairs none beside it that the truth gives to another channel or that is of
    // another kind ("WDR" with the radio "WDR 2").
    bool pairsRight(const std::string& id, const std::vector<int>& pairs) const
    {
        const auto wrongBeside = [&](int d) {
            return !isRight(id, d) &&
                   (m_known.count(serviceOf(d)) > 0 || m_dvbv[d]->isRadio != m_dvbv[pairs.front()]->isRadio);
        };
        return !pairs.empty() && isRight(id, pairs.front()) && std::none_of(pairs.begin(), pairs.end(), wrongBeside);
    }

    void judgeOne(const orvex::MatchProposal& p, Figures& f) const
    {
        const std::string& id = m_xmltv[p.xmltvIndex]->id;
        const bool pairable = m_right.count(id) > 0;
        f.pairable += pairable;
        std::vector<int> pairs;
        for (const auto& c : p.candidates)
            if (c.proposed)
                pairs.push_back(c.dvbvIndex);
        const bool right = pairsRight(id, pairs);
        if (right)
            countExtras(p, id, pairs, f);
        if (!p.sure && !p.candidates.empty())
            ++f.review;
        if (!pairable) {
            f.sureUnjudged += p.sure;
            if (m_details && !p.candidates.empty())
                printUnjudged(p);
            return;
        }
        if (!pairs.empty()) {
            (right ? f.allRight : f.allWrong)++;
            if (p.sure)
                (right ? f.sureRight : f.sureWrong)++;
        }
        if (p.sure && right)
            return;
        ++f.rest;
        const bool firstRight = !p.candidates.empty() && isRight(id, p.candidates[0].dvbvIndex);
        f.restFirstRight += firstRight;
        if (m_details)
            printRest(p, firstRight);
    }

    void countExtras(const orvex::MatchProposal& p, const std::string& id, const std::vector<int>& pairs,
                     Figures& f) const
    {
        for (const int d : pairs) {
            if (isRight(id, d))
                continue;
            ++f.extraPairs;
            if (m_details)
                std::printf("    [extra, not in truth] %-28s + %s\n", m_xmltv[p.xmltvIndex]->displayName.c_str(),
                            m_dvbv[d]->name.c_str());
        }
    }

    void printUnjudged(const orvex::MatchProposal& p) const
    {
        std::printf("    [no truth] %s %-28s ->", p.sure ? "SURE" : "    ", m_xmltv[p.xmltvIndex]->displayName.c_str());
        for (const auto& c : p.candidates)
            std::printf(" [%s%s (%s) %d %s]", c.proposed ? "*" : "", m_dvbv[c.dvbvIndex]->name.c_str(),
                        m_dvbv[c.dvbvIndex]->category.c_str(), c.confidence, c.reason.c_str());
        std::printf("\n");
    }

    void printRest(const orvex::MatchProposal& p, bool firstRight) const
    {
        const std::string& id = m_xmltv[p.xmltvIndex]->id;
        std::printf("    %s %-28s %-30s ->", p.sure ? "SURE-WRONG" : (firstRight ? "unsure ok " : "UNSURE-BAD"),
                    m_xmltv[p.xmltvIndex]->displayName.c_str(), id.c_str());
        for (const auto& c : p.candidates)
            std::printf(" [%s%s %d %s%s]", c.proposed ? "*" : "", m_dvbv[c.dvbvIndex]->name.c_str(), c.confidence,
                        c.reason.c_str(), isRight(id, c.dvbvIndex) ? " OK" : "");
        std::printf("\n");
    }

    const orvex::XMLTVChannelList& m_xmltv;
    const orvex::DVBVChannelList& m_dvbv;
    const ServiceSets& m_right;
    std::set<std::int64_t> m_known; // the services the truth gives to some channel
    bool m_details;
};

// Times best match over the lists repeated scale times, each copy's names numbered (as other lists of similar names).
void timeScaled(const orvex::XMLTVChannelList& xmltv, const orvex::DVBVChannelList& dvbv,
                const orvex::ChannelAliases& aliases, const orvex::BestMatchOptions& options, int scale)
{
    orvex::DVBVChannelList bigDvbv;
    orvex::XMLTVChannelList bigXmltv;
    for (int copy = 0; copy < scale; ++copy) {
        for (const auto& d : dvbv) {
            auto channel = std::make_unique<orvex::DVBVChannel>(*d);
            channel->rEPGChannelID.m_tunerType = static_cast<std::uint8_t>(copy + 1);
            channel->channelNo = bigDvbv.count();
            channel->name += copy ? " " + std::to_string(copy) : std::string();
            bigDvbv.add(std::move(channel));
        }
        for (const auto& x : xmltv) {
            auto channel = std::make_unique<orvex::XMLTVChannel>(*x);
            channel->id += '#';
            channel->id += std::to_string(copy);
            channel->displayName += copy ? " " + std::to_string(copy) : std::string();
            bigXmltv.add(std::move(channel));
        }
    }
    const auto start = std::chrono::steady_clock::now();
    const auto big = orvex::proposeBestMatches(bigXmltv, bigDvbv, aliases, orvex::ChannelMap{}, options);
    std::printf("  scaled x%d: %d XMLTV channels against %d services in %.0f ms\n", scale, bigXmltv.count(),
                bigDvbv.count(), millisecondsSince(start));
}

struct Options {
    std::string folder;
    std::string aliasFile;
    bool details = false;
    bool withLanguage = true; // the guide's language from its "lang" column
    int scale = 0;
};

Options readOptions(int argc, char** argv)
{
    Options options;
    options.folder = std::string(argv[1]) + "/";
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--aliases" && i + 1 < argc)
            options.aliasFile = argv[++i];
        else if (arg == "--details")
            options.details = true;
        else if (arg == "--no-language")
            options.withLanguage = false;
        else if (arg == "--scale" && i + 1 < argc)
            options.scale = std::max(1, std::atoi(argv[++i]));
    }
    return options;
}

void measureGuide(const std::string& set, const std::string& path, const orvex::DVBVChannelList& dvbv,
                  const Truth& truth, const orvex::ChannelAliases& aliases, const Options& options)
{
    std::string language;
    orvex::XMLTVChannelList xmltv;
    readGuide(path, xmltv, language);
    orvex::BestMatchOptions matchOptions;
    matchOptions.guideLanguage = options.withLanguage ? language : std::string();
    const auto start = std::chrono::steady_clock::now();
    const auto proposals = orvex::proposeBestMatches(xmltv, dvbv, aliases, orvex::ChannelMap{}, matchOptions);
    const double bestMilliseconds = millisecondsSince(start);
    const PassResult passes = runFivePasses(xmltv, dvbv);

    std::printf("%s: %d XMLTV channels\n", set.c_str(), xmltv.count());
    static const ServiceSets kNone;
    for (const bool joined : {false, true}) {
        const auto& sets = joined ? truth.joined : truth.strict;
        const auto found = sets.find(set);
        const ServiceSets& right = found != sets.end() ? found->second : kNone;
        // The services the truth gives to some channel: strict, of this set; joined, of either.
        std::set<std::int64_t> known;
        for (const auto& [setName, channels] : sets)
            if (joined || setName == set)
                for (const auto& channel : channels)
                    known.insert(channel.second.begin(), channel.second.end());
        Figures best = ProposalJudge(xmltv, dvbv, right, std::move(known), options.details && joined).judge(proposals);
        best.milliseconds = bestMilliseconds;
        std::printf(" %s\n", joined ? "joined: right = every service either set links to the channel's Rytec id or "
                                      "one sharing a service"
                                    : "strict: right = the services this set's truth rows list");
        print("best match", best, false);
        print("five passes, all Yes", judgePasses(passes, xmltv, right), true);
    }
    if (options.scale > 0)
        timeScaled(xmltv, dvbv, aliases, matchOptions, options.scale);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "Usage: %s <folder> [--aliases <file>] [--details] [--no-language] [--scale N]\n",
                     argv[0]);
        return 2;
    }
    const Options options = readOptions(argc, argv);
    const std::string& folder = options.folder;
    if (!std::filesystem::exists(folder + "channels-astra.tsv") || !std::filesystem::exists(folder + "truth.tsv")) {
        std::printf("test data not found in %s: skipped\n", folder.c_str());
        return 0;
    }
    orvex::ChannelAliases aliases;
    if (!options.aliasFile.empty()) {
        int skipped = 0;
        if (!aliases.load(options.aliasFile, &skipped))
            std::fprintf(stderr, "cannot read %s\n", options.aliasFile.c_str());
    }
    orvex::DVBVChannelList dvbv;
    readServices(folder + "channels-astra.tsv", dvbv);
    const Truth truth = readTruth(folder + "truth.tsv");

    std::printf("%d services\n", dvbv.count());
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string file = entry.path().filename().string();
        if (file.rfind("xmltv-", 0) == 0 && entry.path().extension() == ".tsv")
            measureGuide(file.substr(6, file.size() - 10), entry.path().string(), dvbv, truth, aliases, options);
    }
    return 0;
}
