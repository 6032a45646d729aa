/*
 * Runs the whole synchronization on temporary folders and checks what it leaves behind: the flags
 * in channels.dat, the backups, the log and the error boxes. The SyncTest fixture writes a fresh
 * channel list and pairings, Run carries out one job to its end, and the tests then compare files
 * on disk with the manager's log lines and the texts caught by the recording box. Log lines are
 * compared after Untimed has cut their stamps. The last tests cover command line parsing and the
 * two readers of the pairings file.
 */
#include "ChannelFixture.h"

#include "pairing/PairingRun.h"
#include "pairing/Pairings.h"
#include "support/RecordingMessageBox.h"
#include "support/TempDir.h"
#include "tandrel/Errors.h"
#include "tandrel/JobsManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <regex>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace orvex::tandrel {
namespace {

using test::MakeRecord;
using test::Record;

// LOG lines without their time stamps.
std::vector<std::string> Untimed(const std::vector<std::string>& lines)
{
    // Anchored at the start, so a time further inside a line stays and lines without a stamp pass
    // unchanged.
    static const std::regex stamp(R"(^\d{4}-\d{1,2}-\d{1,2} \d\d:\d\d:\d\d\.\d{1,3} )");
    std::vector<std::string> out;
    for (const auto& line : lines)
        out.push_back(std::regex_replace(line, stamp, ""));
    return out;
}

// A folder in which the calling thread cannot create files while the object lives. Root passes over folder modes
// by CAP_DAC_OVERRIDE, so the thread drops it from its effective set for that time.
class TReadOnlyFolder {
public:
    explicit TReadOnlyFolder(std::string folder) : FFolder(std::move(folder))
    {
        // Mode 0555 takes away the write bit, which is enough to stop new files for a thread
        // without the capability.
        chmod(FFolder.c_str(), 0555);
        SetDacOverride(false);
    }
    ~TReadOnlyFolder()
    {
        SetDacOverride(true);
        // Write permission must be back before the fixture's folder is deleted, since TTempDir
        // restores it for its top folder only.
        chmod(FFolder.c_str(), 0755);
    }
    TReadOnlyFolder(const TReadOnlyFolder&) = delete;
    TReadOnlyFolder& operator=(const TReadOnlyFolder&) = delete;

private:
    static void SetDacOverride(bool on)
    {
        // Pid 0 means the calling thread, and the raw system calls change that thread alone.
        // Version 3 splits the sets into two 32-bit words; CAP_DAC_OVERRIDE is in the first.
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
        ASSERT_EQ(syscall(SYS_capget, &header, data), 0);
        const std::uint32_t bit = 1u << CAP_DAC_OVERRIDE;
        // Switching on is limited by the permitted set, because capset refuses an effective
        // capability that is not permitted. For a thread that never had it, both directions change
        // nothing.
        data[0].effective = on ? data[0].effective | (data[0].permitted & bit) : data[0].effective & ~bit;
        ASSERT_EQ(syscall(SYS_capset, &header, data), 0);
    }

    std::string FFolder;
};

// A DVBViewer folder with a channels.dat of six records and an Orvex folder with pairings for records 0, 3
// (a sub channel) and 4 (whose id it shares with record 5).
class SyncTest : public ::testing::Test {
protected:
    // Also called again within a test to reset the folders. The fixed seed makes Original the same
    // each time, and existing files are overwritten, but files a run has added stay.
    void SetUp() override
    {
        std::filesystem::create_directories(Dvb());
        std::filesystem::create_directories(Orvex());
        std::mt19937 rng(11);
        Original = test::Header();
        // The numbers are SID, TID, NID, tuner type and flags. Record 3 is a sub channel by its
        // 0x80 bit, and records 4 and 5 have the same four id numbers.
        const test::TWantedRecord records[] = {
            {"Das Erste HD", "TV", "Astra 19.2E", 10301, 1019, 1, 1, 0x08},
            {"ZDF HD", "TV", "Astra 19.2E", 11110, 1011, 1, 1, 0x08},
            {"Radio One", "Radio", "Kabel", 5, 6, 7, 0, 0x00},
            {"Das Erste sub", "TV", "Astra 19.2E", 10302, 1019, 1, 1, 0x88},
            {"News One", "TV", "Sat A", 1, 2, 3, 0, 0x09},
            {"News Two", "TV", "Sat B", 1, 2, 3, 0, 0x08},
        };
        for (const auto& wanted : records)
            Original += Record(MakeRecord(rng, wanted));
        Dir.Write("dvb/channels.dat", Original);

        TChannelPairList pairs;
        for (int i : {0, 3, 4}) {
            auto p = std::make_unique<TChannelPair>();
            p->rEPGChannelID =
                TEPGChannelID::FromChannel(records[i].SID, records[i].TID, records[i].NID, records[i].TunerType);
            p->ID = "x" + std::to_string(i);
            // Only the pairing of record 4 has a time span, which shows that such a pairing marks
            // its channel like the others.
            p->tsFrom = i == 4 ? 600 : -1;
            p->tsTo = i == 4 ? 700 : -1;
            pairs.Add(std::move(p));
        }
        ASSERT_TRUE(SavePairings(Orvex(), pairs, nullptr));
    }

    std::string Dvb() const { return Dir.Path() + "dvb/"; }
    std::string Orvex() const { return Dir.Path() + "orvex/"; }

    // The job is finished when this returns, so the log and FatalError can be read at once. Error
    // boxes land in Box, which gathers them over several runs unless a test clears it.
    std::unique_ptr<TJobsManager> Run(std::vector<std::string> args)
    {
        auto manager = std::make_unique<TJobsManager>(ParseCommandLine(args), Box);
        manager->DoIt();
        return manager;
    }

    // Loads the file from disk again, so it shows what was saved and not what the manager held in
    // memory.
    std::vector<std::uint8_t> Flags(const std::string& file) const
    {
        TChannels channels;
        channels.LoadFromFile(file);
        std::vector<std::uint8_t> flags;
        for (const auto& c : channels)
            flags.push_back(c->EpgFlags());
        return flags;
    }

    orvex::test::TTempDir Dir;
    orvex::test::TRecordingMessageBox Box;
    std::string Original;
};

// DVBViewer's channels.dat as a link to the real file with a mode of its own: the synchronization rewrites the real
// file and leaves the link and the mode as they were.
TEST_F(SyncTest, LinkedChannelsDatIsWrittenThroughAndKeepsItsMode)
{
    namespace fs = std::filesystem;
    fs::create_directories(Dir.Path() + "shared");
    fs::rename(Dvb() + "channels.dat", Dir.Path() + "shared/channels.dat");
    fs::permissions(Dir.Path() + "shared/channels.dat",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::group_write);
    // The relative target is resolved from the folder of the link, so it leads from dvb to shared.
    fs::create_symlink("../shared/channels.dat", Dvb() + "channels.dat");

    auto manager = Run({Dvb(), Orvex(), "Pairings.xml"});

    EXPECT_FALSE(manager->FatalError);
    EXPECT_TRUE(fs::is_symlink(Dvb() + "channels.dat"));
    // Records 0, 3 and 4 are paired and get the external value 3. Record 5 gets it too because it
    // has the id of record 4; the others get the default 0.
    EXPECT_EQ(Flags(Dir.Path() + "shared/channels.dat"), (std::vector<std::uint8_t>{3, 0, 0, 3, 3, 3}));
    EXPECT_EQ(fs::status(Dir.Path() + "shared/channels.dat").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::group_write);
    // The real file is the only entry, so the save left no temporary file beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(Dir.Path() + "shared"), fs::directory_iterator()), 1);
}

TEST_F(SyncTest, SynchronizesFlagsKeepsBackupsAndLogs)
{
    auto manager = Run({Dvb(), Orvex(), "Pairings.xml"});
    EXPECT_FALSE(manager->FatalError);
    EXPECT_TRUE(Box.Texts.empty());
    EXPECT_EQ(Flags(Dvb() + "channels.dat"), (std::vector<std::uint8_t>{3, 0, 0, 3, 3, 3}));
    EXPECT_EQ(Dir.Read("orvex/channels.dat"), Original);
    EXPECT_EQ(Dir.Read("orvex/channelsOrvex.dat"), Original);
    // There was no earlier channelsOrvex.dat to rename, so the first run makes no .bak.
    EXPECT_FALSE(std::filesystem::exists(Orvex() + "channelsOrvex.bak"));

    // Only the EPG flags byte of each record changed.
    const std::string synced = Dir.Read("dvb/channels.dat");
    ASSERT_EQ(synced.size(), Original.size());
    for (std::size_t i = 0; i < synced.size(); ++i)
        if (i < 7 || (i - 7) % 132 != 29) {
            ASSERT_EQ(synced[i], Original[i]) << "byte " << i;
        }

    const std::string log = Dir.Read("orvex/Syncronizer.LOG");
    ASSERT_EQ(log.substr(0, 3), "\xEF\xBB\xBF");
    const std::string dvbFile = Dvb() + "channels.dat";
    // Four records carry the value 3, but the sub channel is left out of the list, hence three
    // main channels. An entry such as the count line holds its own line break and is still one
    // element of L.
    const std::vector<std::string> expected = {
        "Tandrel.exe:",
        "",
        "Reading: Tandrel.ini if it exists",
        "No file: Using default settings:",
        "DVBViewerDefaultEpgFlags=0",
        "DVBViewerExternalEpgFlags=3",
        "ChannelLogMode=1",
        "Reading: " + Orvex() + "Pairings.xml",
        "Backing up: " + dvbFile,
        "To: " + Orvex() + "channels.dat",
        "This is a permanent backup. Delete it if you want the Tandrel.exe to make a new one.",
        "Backing up: " + dvbFile,
        "To: " + Orvex() + "channelsOrvex.dat",
        "Reading: " + dvbFile,
        "Version=1.5 ID=B2C2",
        "Setting EPGFlags for memory mirror of channels.dat",
        "Overwriting DVBViewer channel list:",
        dvbFile,
        "",
        " - SUCCESS",
        "",
        "DVBViewer channels receiving Extern EPG only:",
        "",
        "Das Erste HD\\TV",
        "News One\\TV",
        "News Two\\TV",
        "\r\n3 Main channels",
        "",
        "DefaultSystemCodePage=1252",
    };
    EXPECT_EQ(Untimed(manager->L), expected);
    // The file is the byte order mark followed by the log lines, stamps included, each ended by CR
    // LF.
    std::string joined = "\xEF\xBB\xBF";
    for (const auto& line : manager->L)
        joined += line + "\r\n";
    EXPECT_EQ(log, joined);
    // Untimed would hide a missing stamp, so one line is checked for it directly.
    EXPECT_TRUE(
        std::regex_search(manager->L[2], std::regex(R"(^\d{4}-\d{1,2}-\d{1,2} \d\d:\d\d:\d\d\.\d{1,3} Reading)")));

    // Second run: the permanent backup stays, channelsOrvex.dat moves to .bak.
    const std::string afterFirst = Dir.Read("dvb/channels.dat");
    // This time the pairings file is given with its full path, which must work like the bare name.
    manager = Run({Dvb(), Orvex(), Orvex() + "Pairings.xml"});
    EXPECT_FALSE(manager->FatalError);
    EXPECT_EQ(Dir.Read("orvex/channels.dat"), Original);
    EXPECT_EQ(Dir.Read("orvex/channelsOrvex.bak"), Original);
    EXPECT_EQ(Dir.Read("orvex/channelsOrvex.dat"), afterFirst);
    // Index 8 was the first line of the permanent backup in the first run. That backup exists now
    // and is skipped, so the rename message moves up to this place.
    EXPECT_EQ(Untimed(manager->L)[8], "Renaming channelsOrvex.dat to channelsOrvex.bak");
}

TEST_F(SyncTest, TwoArgumentsSetEveryChannelToTheDefault)
{
    // The value 300 does not fit the one-byte field and is cut to 300 - 256 = 44.
    Dir.Write("orvex/Tandrel.ini", "[DVBViewer]\nDVBViewerDefaultEpgFlags=300\nDVBViewerExternalEpgFlags=7\n");
    auto manager = Run({Dvb(), Orvex()});
    EXPECT_EQ(Flags(Dvb() + "channels.dat"), (std::vector<std::uint8_t>(6, 44)));
    EXPECT_EQ(Untimed(manager->L)[3], "Using settings from ini-file:");
    // The list shows channels whose flags equal the external value. All have 44 and none has 7, so
    // it is empty.
    EXPECT_EQ(manager->L.back(), "\r\n<none>");

    // Default and external flags equal: every main channel is listed.
    Dir.Write("orvex/Tandrel.ini", "[DVBViewer]\nDVBViewerDefaultEpgFlags=3\nChannelLogMode=0\n");
    manager = Run({Dvb(), Orvex()});
    const auto lines = Untimed(manager->L);
    // Nine entries: a blank one, five names, the count, another blank and the code page. The sub
    // channel is missing here as well.
    const std::vector<std::string> tail(lines.end() - 9, lines.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"", "Das Erste HD", "ZDF HD", "Radio One", "News One", "News Two",
                                              "\r\n5 Main channels", "", "DefaultSystemCodePage=1252"}));
}

TEST_F(SyncTest, ChannelLogModes)
{
    struct TCase {
        const char* mode;
        std::vector<std::string> names;
    };
    // Mode 0 logs the name, mode 2 adds category and root, and the unknown mode 9 logs no names
    // while the count line still says 3.
    const TCase cases[] = {
        {"0", {"Das Erste HD", "News One", "News Two"}},
        {"2", {"Das Erste HD\\TV\\Astra 19.2E", "News One\\TV\\Sat A", "News Two\\TV\\Sat B"}},
        {"9", {}},
    };
    for (const auto& c : cases) {
        Dir.Write("orvex/Tandrel.ini", std::string("[DVBViewer]\nChannelLogMode=") + c.mode + "\n");
        const auto lines = Untimed(Run({Dvb(), Orvex(), "Pairings.xml"})->L);
        // The offset of 2 steps over the heading and the blank entry after it. In mode 9 that
        // lands on the count line, so the range is empty.
        const auto first = std::find(lines.begin(), lines.end(), "DVBViewer channels receiving Extern EPG only:") + 2;
        const auto last = std::find(lines.begin(), lines.end(), "\r\n3 Main channels");
        EXPECT_EQ(std::vector<std::string>(first, last), c.names) << c.mode;
    }
}

TEST_F(SyncTest, FailuresReportTheirStepAndLeaveDVBViewersFile)
{
    struct TCase {
        const char* what;
        std::function<void()> prepare;
        std::string report;
        bool backupsWritten;
    };
    // Declared outside the table so that the last case can lock the folder from its lambda and the
    // loop can unlock it after the run.
    std::optional<TReadOnlyFolder> readOnlyDvb;
    std::mt19937 rng(2);
    // An empty report means the full text is not compared in the loop. This holds for the failed
    // save, whose message is checked in parts after the loop. In the first case the text has 19
    // characters, so the reported offset 18 is its last one.
    const TCase cases[] = {
        {"pairings not XML", [&] { Dir.Write("orvex/Pairings.xml", "<settings><section>"); },
         "\r\n\r\nProblems reading: " + Orvex() +
             "Pairings.xml\r\nEXMLParseError: Start-end tags mismatch at offset 18"
             "\r\nOriginal channels.dat: OK\r\nPROCESS STOPPED",
         false},
        {"wrong id", [&] { Dir.Write("dvb/channels.dat", test::Header("B2C3")); },
         "\r\n\r\nProblems reading channels.dat\r\nEWrongFileID: Wrong File ID: B2C3, correct is: B2C2"
         "\r\nOriginal channels.dat: OK\r\nPROCESS STOPPED",
         false},
        {"truncated record",
         [&] {
             // The header and one record take 7 + 132 = 139 bytes, so the three stray bytes start
             // at the offset 139 named in the report.
             Dir.Write("dvb/channels.dat", test::Header() + Record(MakeRecord(rng, {"A", "", ""})) + "xyz");
         },
         "\r\n\r\nProblems reading channels.dat\r\nEReadError: Stream read error: partial record of 3 bytes at offset "
         "139"
         "\r\nOriginal channels.dat: OK\r\nPROCESS STOPPED",
         false},
        {"save fails", [&] { readOnlyDvb.emplace(Dvb()); }, "", true},
    };
    for (const auto& c : cases) {
        // Each case starts from good input. The backups and the ini file of the previous case are
        // removed separately, or the check for written backups would see old ones.
        SetUp();
        for (const char* name : {"channels.dat", "channelsOrvex.dat", "Tandrel.ini"})
            std::filesystem::remove_all(Orvex() + name);
        Box.Texts.clear();
        c.prepare();
        // Read after prepare, so the comparison is with the damaged file as the run found it.
        const std::string before = Dir.Read("dvb/channels.dat");
        auto manager = Run({Dvb(), Orvex(), "Pairings.xml"});
        // Unlocks the folder before the checks and before the next SetUp writes into it.
        readOnlyDvb.reset();
        EXPECT_TRUE(manager->FatalError) << c.what;
        ASSERT_EQ(Box.Texts.size(), 1u) << c.what;
        if (!c.report.empty()) {
            EXPECT_EQ(Box.Texts[0], c.report) << c.what;
        }
        EXPECT_EQ(manager->L.back(), Box.Texts[0]) << c.what;
        // The fatal error heading is the third entry from the end, and the report shown in the box
        // is the last.
        EXPECT_EQ(Untimed(manager->L)[manager->L.size() - 3], "------------ FATAL ERROR ------------------");
        EXPECT_EQ(Dir.Read("dvb/channels.dat"), before) << c.what;
        // A list or pairings file that cannot be read stops the run before the backups. A failed
        // save comes after them, so there they exist.
        EXPECT_EQ(std::filesystem::exists(Orvex() + "channelsOrvex.dat"), c.backupsWritten) << c.what;
        EXPECT_TRUE(std::filesystem::is_regular_file(Orvex() + "Syncronizer.LOG")) << c.what;
    }
    // Box still holds the text of the last case, the failed save, because it is cleared only at
    // the start of a round. rfind with position 0 tests for a prefix.
    EXPECT_EQ(Box.Texts[0].rfind("\r\n\r\n\r\nProblems overwriting original channels.dat\r\nEWriteError: ", 0), 0u);
    EXPECT_NE(Box.Texts[0].find("\r\nRecommended: You might want to manually restore channels.dat or channelsOrvex.dat "
                                "from Orvex Data Folder\r\nOriginal channels.dat: Could be corrupted - OK if \"Access "
                                "denied\" error\r\nPROCESS STOPPED"),
              std::string::npos);
}

// A refused channel list is never rotated into the backups: the good backups of earlier runs stay as they were.
TEST_F(SyncTest, TruncatedChannelListLeavesTheBackupsAlone)
{
    std::mt19937 rng(3);
    Dir.Write("orvex/channelsOrvex.dat", "good backup");
    Dir.Write("orvex/channelsOrvex.bak", "older backup");
    std::filesystem::remove(Orvex() + "channels.dat");
    // The only record has 100 of its 132 bytes, so the list is refused on reading.
    Dir.Write("dvb/channels.dat", test::Header() + Record(MakeRecord(rng, {"A", "", ""})).substr(0, 100));
    auto manager = Run({Dvb(), Orvex(), "Pairings.xml"});
    EXPECT_TRUE(manager->FatalError);
    EXPECT_EQ(Dir.Read("orvex/channelsOrvex.dat"), "good backup");
    EXPECT_EQ(Dir.Read("orvex/channelsOrvex.bak"), "older backup");
    EXPECT_FALSE(std::filesystem::exists(Orvex() + "channels.dat")) << "no permanent backup of a refused file";
}

TEST_F(SyncTest, UnwritableLogIsReportedInABox)
{
    // A folder with the log's name makes it impossible to create the file, even for root.
    std::filesystem::create_directories(Orvex() + "Syncronizer.LOG");
    Run({Dvb(), Orvex(), "Pairings.xml"});
    ASSERT_EQ(Box.Texts.size(), 1u);
    // The synchronization itself succeeded, and the text says so before naming the log error. Only
    // the beginning is compared, which leaves the ending open.
    EXPECT_EQ(Box.Texts[0].rfind("Everything went just fine, but:\r\nError on saving LOG file: \r\nSyncronizer.LOG\r\n"
                                 "EWriteError: Cannot create file \"" +
                                     Orvex() + "Syncronizer.LOG\". ",
                                 0),
              0u);
}

TEST(TandrelCommandLine, ArgumentsAndModes)
{
    EXPECT_EQ(ParseCommandLine({}).CommandLineMode, 0);
    EXPECT_EQ(ParseCommandLine({"/dvb/"}).CommandLineMode, 0);
    // Empty arguments are dropped before counting, so this is one argument and still mode 0.
    EXPECT_EQ(ParseCommandLine({"", "/dvb/", ""}).CommandLineMode, 0);
    // Two arguments remain and give mode 1, and the folder gets the slash it lacked.
    auto cl = ParseCommandLine({"/dvb/", "", "/orvex"});
    EXPECT_EQ(cl.CommandLineMode, 1);
    EXPECT_EQ(cl.OrvexDataFolder, "/orvex/");
    // Three arguments or more give mode 2, and the fourth is ignored. A bare file name is looked
    // for in the Orvex folder, while an absolute path stays as it is.
    cl = ParseCommandLine({"/dvb/", "/orvex/", "Pairings.xml", "extra"});
    EXPECT_EQ(cl.CommandLineMode, 2);
    EXPECT_EQ(cl.PairingsFileName, "/orvex/Pairings.xml");
    EXPECT_EQ(ParseCommandLine({"/dvb/", "/orvex/", "/other/P.xml"}).PairingsFileName, "/other/P.xml");
}

TEST(TandrelPairings, BothReadersSeeTheSameIdsOfASavedFile)
{
    orvex::test::TTempDir dir;
    TChannelPairList pairs;
    // The list has a repeated id, a small one and one with all seven low bytes set. Both readers
    // must keep order and duplicates, and the pairing with an empty ID must not be lost.
    for (std::int64_t id : {281487861743617LL, 5LL, 281487861743617LL, 0x00FFFFFFFFFFFFFFLL}) {
        auto p = std::make_unique<TChannelPair>();
        p->rEPGChannelID = TEPGChannelID::FromID(id);
        p->ID = id == 5 ? "" : "x";
        p->tsFrom = 10;
        p->tsTo = 20;
        p->tsAdjust = -5;
        pairs.Add(std::move(p));
    }
    ASSERT_TRUE(SavePairings(dir.Path(), pairs, nullptr));
    TChannelPairList read;
    ASSERT_TRUE(LoadPairings(dir.Path() + "Pairings.xml", read, {}));
    const auto ids = ReadPairingIDs(dir.Path() + "Pairings.xml");
    ASSERT_EQ(ids.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(ids[static_cast<std::size_t>(i)], pairs[i]->rEPGChannelID.ID());
        EXPECT_EQ(read[i]->rEPGChannelID.ID(), pairs[i]->rEPGChannelID.ID());
    }

    // A saved empty list is still a readable file and gives no ids, not an error.
    pairs.Clear();
    ASSERT_TRUE(SavePairings(dir.Path(), pairs, nullptr));
    EXPECT_TRUE(ReadPairingIDs(dir.Path() + "Pairings.xml").empty());

    // Digits followed by a letter are refused as a whole; they are not read as 12.
    dir.Write("bad.xml", "<settings><section><entry>12a</entry></section></settings>");
    EXPECT_THROW(ReadPairingIDs(dir.Path() + "bad.xml"), EConvertError);
}

// Entries whose numbers sit two million elements deep are read without exhausting the stack.
TEST(ReadPairingIDs, DeeplyNestedEntryIsRead)
{
    orvex::test::TTempDir dir;
    // At seven characters for each pair of tags this makes about 14 MB of text. A reader that
    // called itself once per level would need two million stack frames.
    const std::size_t depth = 2'000'000;
    std::string text = "<settings><section name=\"Channels\"><entry name=\"deep\">";
    for (std::size_t i = 0; i < depth; ++i)
        text += "<a>";
    text += "5";
    for (std::size_t i = 0; i < depth; ++i)
        text += "</a>";
    text += "</entry><entry>7</entry></section></settings>";
    // The sibling entry with 7 shows that reading goes on correctly after the way back up from the
    // deep one.
    EXPECT_EQ(ReadPairingIDs(dir.Write("Pairings.xml", text)), (std::vector<std::int64_t>{5, 7}));
}

} // namespace
} // namespace orvex::tandrel
