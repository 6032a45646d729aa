#include "pairing/BestMatch.h"
#include "pairing/ChannelAliases.h"
#include "pairing/ChannelMap.h"
#include "pairing/ChannelNames.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

ChannelAliases smallAliases()
{
    ChannelAliases aliases;
    aliases.addText("Das Erste = ARD\nRTL II = RTL2 = RTLZWEI\nTNT = Warner TV\n");
    return aliases;
}

TEST(ChannelNames, SameChannelTable)
{
    struct Case {
        const char* xmltv;
        const char* dvbv;
        bool same;
    };
    const Case cases[] = {
        {"Das Erste", "Das Erste HD", true},
        {"Das Erste", "ARD", true},    // alias
        {"ZDF", "zdf", true},          // case
        {"Münster", "Muenster", true}, // ö = oe = o
        {"Münster", "Munster", true},
        {"MÜNCHEN.TV", "münchen tv", true},
        {"Sky-Sport 1", "Sky Sport1", true}, // blanks and punctuation
        {"\xC2\x86"
         "Das Erste\xC2\x87",
         "Das Erste", true},             // DVB emphasis marks
        {"\x86ZDF\x87 HD", "ZDF", true}, // the same marks as single bytes
        {"RTL", "RTL UHD", true},
        {"ARTE", "arte 4K", true},
        {"ProSieben", "Pro7", true}, // number word after a change of letter case
        {"Kabel Eins", "kabel 1", true},
        {"SRF zwei", "SRF 2", true},
        {"ORF III", "ORF 3", true}, // Roman numeral
        {"eSports1", "eSportsONE", true},
        {"RTL II", "RTLZWEI", true},
        {"TNT Serie", "Warner TV Serie", true}, // a renamed brand renames its family
        {"RTL", "RTL Austria", true},           // country word
        {"ATV", "ATV Österreich", true},
        {"Eurosport 1", "Eurosport 1 Deutschland", true},
        {"Sky Sport Austria", "Sky Sport HD", false}, // a channel that names its country is not the one without
        {"Motorvision TV", "Motorvision+", false},    // a weak candidate only
        {"History", "The HISTORY Channel", true},     // filler words
        {"RTL", "RTL Television", true},
        {"WDR", "WDR HD Köln", false},              // a regional window: sure only with its siblings
        {"Sky Action", "Sky Cinema Action", false}, // sure only when no other name fits
        {"ORF SPORT +", "ORF SPORT+ HD", true},
        {"Sky Cinema", "Sky Cinema +1", false}, // +1 is another channel
        {"SPORT1", "SPORT1+", false},
        {"WDR", "WDR 2", false},
        {"ORF 1", "ORF 2", false},
        {"ZDF", "ZDFneo", false},
        {"RTL", "RTL Crime", false},
        {"ONE", ".1.", false}, // a name that is one number word stays a word
        {"SAT.1", "SAT.1 Gold", false},
        {"kabel eins", "kabel eins Doku", false},
        {"", "ZDF", false},
    };
    const ChannelAliases aliases = smallAliases();
    for (const Case& c : cases) {
        const NameFit fit = fitChannelNames(c.xmltv, c.dvbv, aliases);
        EXPECT_EQ(fit.confidence >= kSameChannelConfidence, c.same)
            << "'" << c.xmltv << "' / '" << c.dvbv << "': " << fit.confidence << " " << fit.reason;
    }
}

TEST(ChannelNames, IdsReadAsNames)
{
    struct Case {
        const char* id;
        const char* core;
        const char* language;
    };
    const Case cases[] = {
        {"DasErste.de@SD", "daserste", "de"},
        {"ORF1.at", "orf1", "de"},
        {"SRFzwei.ch@HD", "srf2", "de"},
        {"Eurosport1.fr@France", "eurosport1", "fr"},
        {"ComedyCentral.de@Plus1", "comedycentralplus1", "de"},
        {"SAT.1", "sat1", ""},
        {"3sat.de", "3sat", "de"},
    };
    for (const Case& c : cases) {
        const ChannelName name = parseChannelId(c.id);
        EXPECT_EQ(name.coreKey(), c.core) << c.id;
        EXPECT_EQ(name.m_language, c.language) << c.id;
    }
}

TEST(ChannelAliases, LoadsGroupsAndCountsBadLines)
{
    const test::TempDir dir;
    const std::string shipped = dir.path() + "shipped/";
    const std::string data = dir.path() + "data/";
    dir.write(std::string("shipped/") + kChannelAliasesFileName,
              "# comment\n\nDas Erste = ARD\r\nlonely\n = \nProSieben=Pro 7\n");
    dir.write(std::string("data/") + kChannelAliasesFileName, "ARD = Erstes Deutsches Fernsehen\nMy Own = Mine\n");

    std::vector<std::string> messages;
    const ChannelAliases aliases = loadChannelAliases(shipped, data, &messages);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("2 line(s)"), std::string::npos) << messages[0];
    // The user's group joins the shipped one it shares a name with.
    const int erste = aliases.groupOf(parseChannelName("Das Erste").coreKey());
    ASSERT_GE(erste, 0);
    EXPECT_EQ(aliases.groupOf(parseChannelName("Erstes Deutsches Fernsehen").coreKey()), erste);
    EXPECT_GE(aliases.groupOf("mine"), 0);
    EXPECT_NE(aliases.groupOf("mine"), erste);

    messages.clear();
    const ChannelAliases none = loadChannelAliases(dir.path() + "missing/", dir.path() + "missing/", &messages);
    EXPECT_TRUE(none.empty());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("cannot read"), std::string::npos);
}

TEST(ChannelMap, ReadsGoodLinesAndSkipsBrokenOnes)
{
    const std::string text = R"(<?xml version="1.0" encoding="utf-8"?>
<channels>
<!-- Astra 19.2E -->
<channel id="DasErste.de">1:0:19:283D:3FB:1:C00000:0:0:0:</channel><!-- Das Erste HD -->
<channel id="DasErste.de">1:0:1:6DCA:44D:1:C00000:0:0:0:</channel>
<channel id="DasErste.de">1:0:19:283D:3FB:1:C00000:0:0:0:</channel>
<channel id='Fix&amp;Foxi.de'> 1:0:1:2EF4:441:1:C00000:0:0:0: </channel>
<!-- <channel id="Old.de">1:0:1:1:1:1:C00000:0:0:0:</channel> -->
<channel id="Short.de">1:0:1:283D:3FB</channel>
<channel id="NotHex.de">1:0:1:XYZ:3FB:1:C00000:0:0:0:</channel>
<channel id="TooBig.de">1:0:1:10000:3FB:1:C00000:0:0:0:</channel>
<channel id="">1:0:1:283D:3FB:1:C00000:0:0:0:</channel>
<channel id="Open.de">1:0:1:283D:3FB:1:C00000:0:0:0:
<channel id="Entity&bogus;.de">1:0:1:283D:3FB:1:C00000:0:0:0:</channel>
</channels>
)";
    ChannelMap map;
    int skipped = -1;
    map.addDocument(text, &skipped);
    EXPECT_EQ(skipped, 6);
    ASSERT_EQ(map.servicesOf("DasErste.de").size(), 2u); // the repeated line adds nothing
    const MappedService& hd = map.servicesOf("DasErste.de")[0];
    EXPECT_EQ(hd.serviceType, 0x19u);
    EXPECT_EQ(hd.sid, 0x283D);
    EXPECT_EQ(hd.tsid, 0x3FB);
    EXPECT_EQ(hd.onid, 1);
    EXPECT_EQ(map.servicesOf("Fix&Foxi.de").size(), 1u);
    EXPECT_TRUE(map.servicesOf("Old.de").empty());
    EXPECT_TRUE(map.servicesOf("Short.de").empty());
    EXPECT_EQ(map.idCount(), 2u);
}

// A small receiver list: the German feeds, a foreign provider's same-named feeds and radio.
class BestMatchFixture : public ::testing::Test {
protected:
    void addService(const char* name, const char* provider, std::uint16_t sid, std::uint16_t tsid, bool radio = false)
    {
        auto channel = std::make_unique<DVBVChannel>();
        channel->rEPGChannelID = EPGChannelID::fromChannel(sid, tsid, 1, 1);
        channel->channelNo = m_dvbv.count();
        channel->name = name;
        channel->category = provider;
        channel->isRadio = radio;
        m_dvbv.add(std::move(channel));
    }
    void addGuideChannel(const char* id, const char* name, const char* language = "")
    {
        m_xmltv.add(std::make_unique<XMLTVChannel>(XMLTVChannel{id, name, language}));
    }
    void SetUp() override
    {
        addService("Das Erste HD", "ARD", 10301, 1019);
        addService("arte HD", "ARD", 10302, 1019);
        addService("phoenix HD", "ARD", 10331, 1019);
        addService("WDR HD Köln", "ARD", 28325, 1201);
        addService("WDR HD Bonn", "ARD", 28326, 1201);
        addService("WDR 2", "ARD WDR", 28400, 1201, true);
        addService("ZDF", "ZDFvision", 28006, 1079);
        addService("ZDF HD", "ZDFvision", 11110, 1011);
        addService("ZDFneo", "ZDFvision", 28014, 1079);
        addService("RTL Television", "RTL", 12003, 1089);
        addService("RTL", "", 4000, 2000, true);
        addService("ARTE", "CSAT", 8321, 1074);
        addService("RADIO FOO", "", 4001, 2000, true);
        addService("Sky Cinema", "SKY", 10, 4);
        addService("Sky Cinema +1", "SKY", 11, 4);
        addService("EUROSPORT 1", "CSAT", 9313, 1088);
        addService("Eurosport 1 Deutschland", "SES", 31200, 1091);
    }
    std::vector<MatchProposal> propose(const ChannelMap& map = {}, bool timeSharing = false)
    {
        BestMatchOptions options;
        options.guideLanguage = "de";
        options.timeSharing = timeSharing;
        return proposeBestMatches(m_xmltv, m_dvbv, m_aliases, map, options);
    }
    std::string lead(const MatchProposal& p) const
    {
        return p.candidates.empty() ? std::string() : m_dvbv[p.candidates.front().dvbvIndex]->name;
    }
    std::vector<std::string> proposed(const MatchProposal& p) const
    {
        std::vector<std::string> names;
        for (const MatchCandidate& c : p.candidates)
            if (c.proposed)
                names.push_back(m_dvbv[c.dvbvIndex]->name);
        return names;
    }

    XMLTVChannelList m_xmltv;
    DVBVChannelList m_dvbv;
    ChannelAliases m_aliases = smallAliases();
};

TEST_F(BestMatchFixture, ProposesTheRightServicesAndIsSureOnlyWhenClear)
{
    addGuideChannel("DasErste.de@SD", "");
    addGuideChannel("ZDF.de", "ZDF");
    addGuideChannel("WDR.de", "WDR");
    addGuideChannel("RTL.de", "RTL");
    addGuideChannel("arte.de", "ARTE");
    addGuideChannel("SkyCinema.de", "Sky Cinema");
    addGuideChannel("SkyCinemaPlus1.de", "Sky Cinema +1");
    addGuideChannel("Nowhere.de", "Nowhere");
    addGuideChannel("RadioFoo.de", "Radio Foo");
    addGuideChannel("phoenix.de", "PHOENIX"); // with Das Erste, speaks for the provider ARD
    addGuideChannel("Eurosport1.de", "Eurosport 1");
    const auto proposals = propose();
    ASSERT_EQ(proposals.size(), 11u);
    for (std::size_t i = 0; i < proposals.size(); ++i)
        EXPECT_EQ(proposals[i].xmltvIndex, static_cast<int>(i));

    // The id alone names the channel.
    EXPECT_EQ(lead(proposals[0]), "Das Erste HD");
    EXPECT_TRUE(proposals[0].sure);
    // SD and HD of one channel are both proposed; ZDFneo is another channel.
    EXPECT_EQ(proposed(proposals[1]), (std::vector<std::string>{"ZDF", "ZDF HD"}));
    EXPECT_TRUE(proposals[1].sure);
    // Regional windows of one provider are one sure proposal; the radio "WDR 2" is no candidate.
    EXPECT_EQ(proposed(proposals[2]), (std::vector<std::string>{"WDR HD Köln", "WDR HD Bonn"}));
    EXPECT_TRUE(proposals[2].sure);
    for (const MatchCandidate& c : proposals[2].candidates)
        EXPECT_NE(m_dvbv[c.dvbvIndex]->name, "WDR 2");
    // The TV service wins over the radio of the very same name.
    EXPECT_EQ(proposed(proposals[3]), (std::vector<std::string>{"RTL Television"}));
    // The feed of the provider that carries the guide's other channels wins over the foreign one.
    EXPECT_EQ(lead(proposals[4]), "arte HD");
    EXPECT_EQ(proposed(proposals[4]), (std::vector<std::string>{"arte HD"}));
    // "+1" is another channel: each gets its own.
    EXPECT_EQ(proposed(proposals[5]), (std::vector<std::string>{"Sky Cinema"}));
    EXPECT_EQ(proposed(proposals[6]), (std::vector<std::string>{"Sky Cinema +1"}));
    EXPECT_TRUE(proposals[5].sure);
    EXPECT_TRUE(proposals[6].sure);
    // Nothing fits: no candidate at all.
    EXPECT_TRUE(proposals[7].candidates.empty());
    EXPECT_FALSE(proposals[7].sure);
    // Only a radio service fits: it is proposed.
    EXPECT_EQ(lead(proposals[8]), "RADIO FOO");
    // The feed named for the guide's country leads over a same-named one of elsewhere, which stays in view.
    EXPECT_EQ(lead(proposals[10]), "Eurosport 1 Deutschland");
    EXPECT_TRUE(proposals[10].sure);
    ASSERT_EQ(proposals[10].candidates.size(), 2u);
    EXPECT_EQ(proposed(proposals[10]), (std::vector<std::string>{"Eurosport 1 Deutschland"}));
}

TEST_F(BestMatchFixture, LongerNamesAreWindowsOnlyOfOneProviderAndWhenTheGuideHasNoneOfThem)
{
    addService("Sky Atlantic", "SKY", 12, 4);
    addService("Sky Krimi", "SKY", 13, 4);
    addService("Sky Comedy", "SKY", 14, 4);
    addService("NDR FS HH", "ARD", 28226, 1201);
    addService("NDR FS MV", "NDR", 28227, 1201);
    addGuideChannel("Sky.de", "Sky");
    addGuideChannel("SkyAtlantic.de", "Sky Atlantic");
    addGuideChannel("SkyCinema.de", "Sky Cinema");
    addGuideChannel("NDR.de", "NDR");
    addGuideChannel("DasErste.de", "Das Erste");
    addGuideChannel("phoenix.de", "phoenix");
    const auto proposals = propose();
    // The guide names channels of the Sky family itself: the other Sky services are no windows of "Sky".
    EXPECT_EQ(proposed(proposals[0]), (std::vector<std::string>{"Sky Krimi", "Sky Comedy"}));
    EXPECT_FALSE(proposals[0].sure);
    EXPECT_TRUE(proposals[1].sure);
    // Windows from two providers: the user decides.
    EXPECT_EQ(lead(proposals[3]), "NDR FS HH");
    EXPECT_EQ(proposals[3].candidates.size(), 2u);
    EXPECT_FALSE(proposals[3].sure);
}

TEST_F(BestMatchFixture, ANameWithAWordPutBetweenIsSureOnlyAsTheOnlyFit)
{
    addService("Sky Atlantic", "SKY", 12, 4);
    addService("Sky Krimi", "SKY", 13, 4);
    addService("Sky Cinema Action", "SKY", 15, 4);
    addService("Sky Cinema Drama", "SKY", 16, 4);
    addService("Sky Crime Drama", "SKY", 17, 4);
    addGuideChannel("SkyAtlantic.de", "Sky Atlantic");
    addGuideChannel("SkyKrimi.de", "Sky Krimi");
    addGuideChannel("SkyAction.de", "Sky Action");
    addGuideChannel("SkyDrama.de", "Sky Drama");
    const auto proposals = propose();
    EXPECT_EQ(proposed(proposals[2]), (std::vector<std::string>{"Sky Cinema Action"}));
    EXPECT_TRUE(proposals[2].sure);
    EXPECT_EQ(proposals[3].candidates.size(), 2u);
    EXPECT_FALSE(proposals[3].sure);
}

TEST_F(BestMatchFixture, AnInternationalPackageCountsWhenItCarriesAVersionForTheGuidesCountry)
{
    // Every channel of the broadcaster's package is also found in a foreign package.
    addService("MTV", "MTV Networks Europe", 28678, 1078);
    addService("MTV HD", "MTV Networks Europe", 28654, 1078);
    addService("Comedy Central", "MTV Networks Europe", 28676, 1078);
    addService("MTV", "CSAT", 8901, 1076);
    addService("COMEDY CENTRAL", "NC", 30408, 1038);
    addGuideChannel("MTV.de", "MTV");
    addGuideChannel("ComedyCentral.de", "Comedy Central");
    auto proposals = propose();
    // Nothing tells the feeds apart: the user decides.
    EXPECT_FALSE(proposals[0].sure);

    // A version for Austria in the same package shows whom it is made for.
    addService("MTV HD AT", "MTV Networks Europe", 28655, 1078);
    proposals = propose();
    EXPECT_EQ(proposed(proposals[0]), (std::vector<std::string>{"MTV", "MTV HD"}));
    EXPECT_TRUE(proposals[0].sure);
}

TEST_F(BestMatchFixture, ANameWithoutTVIsSureOnlyAsTheOnlyFitOfAProviderThatCarriesTheGuide)
{
    addService("Radio Bremen HD", "ARD", 10379, 1039);
    addService("Discovery", "SKY", 20, 4);
    addService("DISCOVERY", "Movistar+", 30500, 1046);
    addService("Kinowelt", "Elsewhere", 500, 9);
    addService("Heimat France", "ARD", 10380, 1039);
    addGuideChannel("DasErste.de", "Das Erste");
    addGuideChannel("phoenix.de", "phoenix");
    addGuideChannel("rb.de", "Radio Bremen TV");
    addGuideChannel("dc.de", "Discovery Channel");
    addGuideChannel("kw.de", "Kinowelt TV");
    addGuideChannel("hx.de", "Heimat TV");
    const auto proposals = propose();
    EXPECT_EQ(proposed(proposals[2]), (std::vector<std::string>{"Radio Bremen HD"}));
    EXPECT_TRUE(proposals[2].sure);
    // Two services fit: the user decides.
    EXPECT_EQ(proposals[3].candidates.size(), 2u);
    EXPECT_FALSE(proposals[3].sure);
    // The one service that fits comes from a provider that carries nothing else of the guide.
    EXPECT_EQ(lead(proposals[4]), "Kinowelt");
    EXPECT_FALSE(proposals[4].sure);
    // The one service that fits is another country's.
    EXPECT_EQ(lead(proposals[5]), "Heimat France");
    EXPECT_FALSE(proposals[5].sure);
}

TEST_F(BestMatchFixture, TheLanguageOfTheDisplayNameCountsWhenTheIdNamesNone)
{
    addGuideChannel("Eurosport 1", "Eurosport 1", "fr");
    const auto proposals = propose();
    EXPECT_EQ(lead(proposals[0]), "EUROSPORT 1");
}

TEST_F(BestMatchFixture, AServiceGoesToTheChannelItFitsBestUnlessTimeSharing)
{
    addGuideChannel("ZDF.de", "ZDF");
    addGuideChannel("ZDFalt.de", "ZDF");
    const auto proposals = propose();
    // Two channels fit the same services equally: neither is sure.
    EXPECT_FALSE(proposals[0].sure);
    EXPECT_FALSE(proposals[1].sure);

    addGuideChannel("ZDFneo.de", "ZDF neo");
    const auto shared = propose({}, true);
    EXPECT_EQ(lead(shared[2]), "ZDFneo");
    EXPECT_EQ(lead(shared[0]), "ZDF");
}

TEST_F(BestMatchFixture, TheMapPairsWhateverTheNamesSay)
{
    addGuideChannel("Mystery.de", "Something else");
    ChannelMap map;
    map.addDocument(R"(<channel id="Mystery.de">1:0:19:2E1C:3F3:1:C00000:0:0:0:</channel>
<channel id="Mystery.de">1:0:1:6D66:437:1:C00000:0:0:0:</channel>)");
    const auto proposals = propose(map);
    ASSERT_FALSE(proposals[0].candidates.empty());
    EXPECT_TRUE(proposals[0].sure);
    EXPECT_EQ(proposed(proposals[0]), (std::vector<std::string>{"ZDF"})); // the other service is not in the list
    EXPECT_EQ(proposals[0].candidates[0].reason, "map");
    EXPECT_EQ(proposals[0].candidates[0].confidence, 100);
}

TEST_F(BestMatchFixture, EmptyListsGiveEmptyProposals)
{
    DVBVChannelList none;
    addGuideChannel("ZDF.de", "ZDF");
    const auto proposals = proposeBestMatches(m_xmltv, none, m_aliases, {}, {});
    ASSERT_EQ(proposals.size(), 1u);
    EXPECT_TRUE(proposals[0].candidates.empty());
    EXPECT_TRUE(proposeBestMatches(XMLTVChannelList{}, m_dvbv, m_aliases, {}, {}).empty());
}

} // namespace
} // namespace orvex
