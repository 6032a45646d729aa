/*
 * Runs whole synchronizations on real files in a temporary folder, and checks the command line and
 * the pairing readers on their own. SetUp lays out a DVBViewer folder and an Orvex folder. Run
 * takes arguments as the program would, does the work in this process and returns the manager,
 * whose log lines and error flag are compared along with the files left on disk. Message boxes are
 * collected in m_box, which all runs of one test share. The failure tests fix which step is blamed
 * and which files must stay untouched.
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

using test::makeRecord;
using test::record;

// LOG lines without their time stamps.
std::vector<std::string> untimed(const std::vector<std::string>& lines)
{
    // Month, day and milliseconds may have a single digit, so the stamp has no fixed width to cut
    // off. Lines without a stamp pass through unchanged.
    static const std::regex kStamp(R"(^\d{4}-\d{1,2}-\d{1,2} \d\d:\d\d:\d\d\.\d{1,3} )");
    std::vector<std::string> out;
    for (const auto& line : lines)
        out.push_back(std::regex_replace(line, kStamp, ""));
    return out;
}

// A folder in which the calling thread cannot create files while the object lives. Root passes over folder modes
// by CAP_DAC_OVERRIDE, so the thread drops it from its effective set for that time.
class ReadOnlyFolder {
public:
    // Mode 0555 binds even the folder's owner once the capability is gone. Files already inside
    // keep their own modes; it is creating, renaming and removing entries that is refused.
    explicit ReadOnlyFolder(std::string folder) : m_folder(std::move(folder))
    {
        chmod(m_folder.c_str(), 0555);
        setDacOverride(false);
    }
    ~ReadOnlyFolder()
    {
        setDacOverride(true);
        chmod(m_folder.c_str(), 0755);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

private:
    // Reads the thread's current sets first and changes one bit in them, so its other capabilities
    // survive the write.
    static void setDacOverride(bool on)
    {
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        // Version 3 splits each set into two 32-bit words; CAP_DAC_OVERRIDE lies in the first.
        __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
        ASSERT_EQ(syscall(SYS_capget, &header, data), 0);
        const std::uint32_t bit = 1u << CAP_DAC_OVERRIDE;
        // Switching on takes the bit from the permitted set only. An ordinary user does not have
        // it there, so the call changes nothing and still succeeds.
        data[0].effective = on ? data[0].effective | (data[0].permitted & bit) : data[0].effective & ~bit;
        ASSERT_EQ(syscall(SYS_capset, &header, data), 0);
    }

    std::string m_folder;
};

// A DVBViewer folder with a channels.dat of six records and an Orvex folder with pairings for records 0, 3
// (a sub channel) and 4 (whose id it shares with record 5).
class SyncTest : public ::testing::Test {
protected:
    // Also called by hand between the cases of one test: the fixed seed gives the same bytes each
    // time, so channels.dat and Pairings.xml return to their starting state.
    void SetUp() override
    {
        std::filesystem::create_directories(dvb());
        std::filesystem::create_directories(orvex());
        std::mt19937 rng(11);
        m_original = test::header();
        // After the three texts come sid, tid, nid, tuner type and flags. With 132 bytes a record,
        // the file is 7 + 6 * 132 = 799 bytes long.
        const test::WantedRecord records[] = {
            {"Das Erste HD", "TV", "Astra 19.2E", 10301, 1019, 1, 1, 0x08},
            {"ZDF HD", "TV", "Astra 19.2E", 11110, 1011, 1, 1, 0x08},
            {"Radio One", "Radio", "Kabel", 5, 6, 7, 0, 0x00},
            {"Das Erste sub", "TV", "Astra 19.2E", 10302, 1019, 1, 1, 0x88},
            {"News One", "TV", "Sat A", 1, 2, 3, 0, 0x09},
            {"News Two", "TV", "Sat B", 1, 2, 3, 0, 0x08},
        };
        for (const auto& wanted : records)
            m_original += record(makeRecord(rng, wanted));
        m_dir.write("dvb/channels.dat", m_original);

        ChannelPairList pairs;
        // Record 5 needs no pairing of its own: its sid, tid, nid and tuner type are those of
        // record 4, so one pairing reaches both.
        for (int i : {0, 3, 4}) {
            auto p = std::make_unique<ChannelPair>();
            p->rEPGChannelID =
                EPGChannelID::fromChannel(records[i].sid, records[i].tid, records[i].nid, records[i].tunerType);
            p->id = "x" + std::to_string(i);
            p->tsFrom = i == 4 ? 600 : -1;
            p->tsTo = i == 4 ? 700 : -1;
            pairs.add(std::move(p));
        }
        ASSERT_TRUE(savePairings(orvex(), pairs, nullptr));
    }

    std::string dvb() const { return m_dir.path() + "dvb/"; }
    std::string orvex() const { return m_dir.path() + "orvex/"; }

    // Boxes of earlier runs stay in m_box, so a test that counts them after several runs has to
    // clear it in between.
    std::unique_ptr<JobsManager> Run(std::vector<std::string> args)
    {
        auto manager = std::make_unique<JobsManager>(parseCommandLine(args), m_box);
        manager->doIt();
        return manager;
    }

    // Loads the file anew, so the result is what reached the disk, in record order.
    std::vector<std::uint8_t> flags(const std::string& file) const
    {
        Channels channels;
        channels.loadFromFile(file);
        std::vector<std::uint8_t> flags;
        for (const auto& c : channels)
            flags.push_back(c->epgFlags());
        return flags;
    }

    orvex::test::TempDir m_dir;
    orvex::test::RecordingMessageBox m_box;
    std::string m_original;
};

// DVBViewer's channels.dat as a link to the real file with a mode of its own: the synchronization rewrites the real
// file and leaves the link and the mode as they were.
TEST_F(SyncTest, LinkedChannelsDatIsWrittenThroughAndKeepsItsMode)
{
    namespace fs = std::filesystem;
    fs::create_directories(m_dir.path() + "shared");
    fs::rename(dvb() + "channels.dat", m_dir.path() + "shared/channels.dat");
    // A file newly created under the common umask 022 would have mode 0644, so a replacement that
    // lost the mode 0660 would show.
    fs::permissions(m_dir.path() + "shared/channels.dat",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::group_write);
    // A relative target is resolved from the link's own folder, here dvb, so it leads to the
    // sibling folder shared.
    fs::create_symlink("../shared/channels.dat", dvb() + "channels.dat");

    auto manager = Run({dvb(), orvex(), "Pairings.xml"});

    EXPECT_FALSE(manager->m_fatalError);
    EXPECT_TRUE(fs::is_symlink(dvb() + "channels.dat"));
    // Records 0, 3 and 4 are paired and 5 shares the id of 4; 1 and 2 get the default 0.
    EXPECT_EQ(flags(m_dir.path() + "shared/channels.dat"), (std::vector<std::uint8_t>{3, 0, 0, 3, 3, 3}));
    EXPECT_EQ(fs::status(m_dir.path() + "shared/channels.dat").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::group_write);
    // Only channels.dat may be left here; a forgotten temporary file beside it would make this 2.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_dir.path() + "shared"), fs::directory_iterator()), 1);
}

TEST_F(SyncTest, SynchronizesFlagsKeepsBackupsAndLogs)
{
    auto manager = Run({dvb(), orvex(), "Pairings.xml"});
    EXPECT_FALSE(manager->m_fatalError);
    EXPECT_TRUE(m_box.texts.empty());
    EXPECT_EQ(flags(dvb() + "channels.dat"), (std::vector<std::uint8_t>{3, 0, 0, 3, 3, 3}));
    EXPECT_EQ(m_dir.read("orvex/channels.dat"), m_original);
    EXPECT_EQ(m_dir.read("orvex/channelsOrvex.dat"), m_original);
    EXPECT_FALSE(std::filesystem::exists(orvex() + "channelsOrvex.bak"));

    // Only the EPG flags byte of each record changed.
    const std::string synced = m_dir.read("dvb/channels.dat");
    ASSERT_EQ(synced.size(), m_original.size());
    // After the 7 header bytes, the flags bytes lie at 7 + 29 = 36, then at 168 and so on every
    // 132 bytes, up to 696 for the sixth record.
    for (std::size_t i = 0; i < synced.size(); ++i)
        if (i < 7 || (i - 7) % 132 != 29) {
            ASSERT_EQ(synced[i], m_original[i]) << "byte " << i;
        }

    const std::string log = m_dir.read("orvex/Syncronizer.LOG");
    ASSERT_EQ(log.substr(0, 3), "\xEF\xBB\xBF");
    const std::string dvbFile = dvb() + "channels.dat";
    // Four records carry the external flags, but only three are listed, because Das Erste sub is a
    // sub channel. The count begins with its own line break, so one entry makes two lines in the
    // file.
    const std::vector<std::string> expected = {
        "Tandrel.exe:",
        "",
        "Reading: Tandrel.ini if it exists",
        "No file: Using default settings:",
        "DVBViewerDefaultEpgFlags=0",
        "DVBViewerExternalEpgFlags=3",
        "ChannelLogMode=1",
        "Reading: " + orvex() + "Pairings.xml",
        "Backing up: " + dvbFile,
        "To: " + orvex() + "channels.dat",
        "This is a permanent backup. Delete it if you want the Tandrel.exe to make a new one.",
        "Backing up: " + dvbFile,
        "To: " + orvex() + "channelsOrvex.dat",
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
    EXPECT_EQ(untimed(manager->m_l), expected);
    // The file is the byte order mark followed by the entries, each ended by CR LF, the last one
    // too.
    std::string joined = "\xEF\xBB\xBF";
    for (const auto& line : manager->m_l)
        joined += line + "\r\n";
    EXPECT_EQ(log, joined);
    EXPECT_TRUE(
        std::regex_search(manager->m_l[2], std::regex(R"(^\d{4}-\d{1,2}-\d{1,2} \d\d:\d\d:\d\d\.\d{1,3} Reading)")));

    // Second run: the permanent backup stays, channelsOrvex.dat moves to .bak.
    const std::string afterFirst = m_dir.read("dvb/channels.dat");
    manager = Run({dvb(), orvex(), orvex() + "Pairings.xml"});
    EXPECT_FALSE(manager->m_fatalError);
    EXPECT_EQ(m_dir.read("orvex/channels.dat"), m_original);
    EXPECT_EQ(m_dir.read("orvex/channelsOrvex.bak"), m_original);
    EXPECT_EQ(m_dir.read("orvex/channelsOrvex.dat"), afterFirst);
    // In the first run entry 8 began the permanent backup. That step is skipped once channels.dat
    // exists in the Orvex folder, and the rename takes its place.
    EXPECT_EQ(untimed(manager->m_l)[8], "Renaming channelsOrvex.dat to channelsOrvex.bak");
}

TEST_F(SyncTest, TwoArgumentsSetEveryChannelToTheDefault)
{
    m_dir.write("orvex/Tandrel.ini", "[DVBViewer]\nDVBViewerDefaultEpgFlags=300\nDVBViewerExternalEpgFlags=7\n");
    auto manager = Run({dvb(), orvex()});
    // The flags are a single byte, so 300 becomes 300 - 256 = 44. Without a pairings file no
    // channel gets the external 7, and the list in the log is empty.
    EXPECT_EQ(flags(dvb() + "channels.dat"), (std::vector<std::uint8_t>(6, 44)));
    EXPECT_EQ(untimed(manager->m_l)[3], "Using settings from ini-file:");
    EXPECT_EQ(manager->m_l.back(), "\r\n<none>");

    // Default and external flags equal: every main channel is listed.
    m_dir.write("orvex/Tandrel.ini", "[DVBViewer]\nDVBViewerDefaultEpgFlags=3\nChannelLogMode=0\n");
    manager = Run({dvb(), orvex()});
    const auto lines = untimed(manager->m_l);
    // Nine entries: a blank one, five names, the count, a blank one and the code page. The ini
    // names no external flags, so they stay at 3, equal to the default set here, and only the sub
    // channel is missing.
    const std::vector<std::string> tail(lines.end() - 9, lines.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"", "Das Erste HD", "ZDF HD", "Radio One", "News One", "News Two",
                                              "\r\n5 Main channels", "", "DefaultSystemCodePage=1252"}));
}

TEST_F(SyncTest, ChannelLogModes)
{
    struct Case {
        const char* mode;
        std::vector<std::string> names;
    };
    // Mode 0 lists the bare name and 2 adds category and root; 1 is covered by the full log above.
    // A mode outside these, such as 9, lists no names but still prints the count.
    const Case cases[] = {
        {"0", {"Das Erste HD", "News One", "News Two"}},
        {"2", {"Das Erste HD\\TV\\Astra 19.2E", "News One\\TV\\Sat A", "News Two\\TV\\Sat B"}},
        {"9", {}},
    };
    for (const auto& c : cases) {
        m_dir.write("orvex/Tandrel.ini", std::string("[DVBViewer]\nChannelLogMode=") + c.mode + "\n");
        const auto lines = untimed(Run({dvb(), orvex(), "Pairings.xml"})->m_l);
        // The 2 steps over the heading and the blank entry after it.
        const auto first = std::find(lines.begin(), lines.end(), "DVBViewer channels receiving Extern EPG only:") + 2;
        const auto last = std::find(lines.begin(), lines.end(), "\r\n3 Main channels");
        EXPECT_EQ(std::vector<std::string>(first, last), c.names) << c.mode;
    }
}

TEST_F(SyncTest, FailuresReportTheirStepAndLeaveDVBViewersFile)
{
    struct Case {
        const char* what;
        std::function<void()> prepare;
        std::string report;
        bool backupsWritten;
    };
    // Kept outside the cases so that the last one can lock the folder in prepare and the loop can
    // unlock it after the run.
    std::optional<ReadOnlyFolder> readOnlyDvb;
    std::mt19937 rng(2);
    // The offsets can be checked by counting: the XML text has 19 characters, the last at offset
    // 18, and the partial record starts at 7 + 132 = 139. The first three cases must stop before a
    // backup is written, while saving comes after the backups. The last report is left empty
    // because part of its text comes from the system; its fixed parts are checked after the loop.
    const Case cases[] = {
        {"pairings not XML", [&] { m_dir.write("orvex/Pairings.xml", "<settings><section>"); },
         "\r\n\r\nProblems reading: " + orvex() +
             "Pairings.xml\r\nEXMLParseError: Start-end tags mismatch at offset 18"
             "\r\nOriginal channels.dat: OK\r\nPROCESS STOPPED",
         false},
        {"wrong id", [&] { m_dir.write("dvb/channels.dat", test::header("B2C3")); },
         "\r\n\r\nProblems reading channels.dat\r\nEWrongFileID: Wrong File ID: B2C3, correct is: B2C2"
         "\r\nOriginal channels.dat: OK\r\nPROCESS STOPPED",
         false},
        {"truncated record",
         [&] {
             m_dir.write("dvb/channels.dat", test::header() + record(makeRecord(rng, {"A", "", ""})) + "xyz");
         },
         "\r\n\r\nProblems reading channels.dat\r\nEReadError: Stream read error: partial record of 3 bytes at offset "
         "139"
         "\r\nOriginal channels.dat: OK\r\nPROCESS STOPPED",
         false},
        {"save fails", [&] { readOnlyDvb.emplace(dvb()); }, "", true},
    };
    for (const auto& c : cases) {
        SetUp();
        // SetUp does not remove these. Left over from the case before, they would spoil the check
        // of backupsWritten.
        for (const char* name : {"channels.dat", "channelsOrvex.dat", "Tandrel.ini"})
            std::filesystem::remove_all(orvex() + name);
        m_box.texts.clear();
        c.prepare();
        // Taken after prepare, which may itself have replaced the file.
        const std::string before = m_dir.read("dvb/channels.dat");
        auto manager = Run({dvb(), orvex(), "Pairings.xml"});
        // The next round's SetUp has to write into this folder again.
        readOnlyDvb.reset();
        EXPECT_TRUE(manager->m_fatalError) << c.what;
        ASSERT_EQ(m_box.texts.size(), 1u) << c.what;
        if (!c.report.empty()) {
            EXPECT_EQ(m_box.texts[0], c.report) << c.what;
        }
        // The report closes the log as a single entry, with the banner two entries before it.
        EXPECT_EQ(manager->m_l.back(), m_box.texts[0]) << c.what;
        EXPECT_EQ(untimed(manager->m_l)[manager->m_l.size() - 3], "------------ FATAL ERROR ------------------");
        EXPECT_EQ(m_dir.read("dvb/channels.dat"), before) << c.what;
        EXPECT_EQ(std::filesystem::exists(orvex() + "channelsOrvex.dat"), c.backupsWritten) << c.what;
        EXPECT_TRUE(std::filesystem::is_regular_file(orvex() + "Syncronizer.LOG")) << c.what;
    }
    // m_box now holds the box of the last case, the failed save. rfind from position 0 tests only
    // how the text begins, which leaves the system's wording after EWriteError open.
    EXPECT_EQ(m_box.texts[0].rfind("\r\n\r\n\r\nProblems overwriting original channels.dat\r\nEWriteError: ", 0), 0u);
    EXPECT_NE(
        m_box.texts[0].find("\r\nRecommended: You might want to manually restore channels.dat or channelsOrvex.dat "
                            "from Orvex Data Folder\r\nOriginal channels.dat: Could be corrupted - OK if \"Access "
                            "denied\" error\r\nPROCESS STOPPED"),
        std::string::npos);
}

// A refused channel list is never rotated into the backups: the good backups of earlier runs stay as they were.
TEST_F(SyncTest, TruncatedChannelListLeavesTheBackupsAlone)
{
    std::mt19937 rng(3);
    m_dir.write("orvex/channelsOrvex.dat", "good backup");
    m_dir.write("orvex/channelsOrvex.bak", "older backup");
    // The permanent backup is made only when there is none, so a run that copied too early would
    // create it here.
    std::filesystem::remove(orvex() + "channels.dat");
    // The header is whole, and 100 of the record's 132 bytes follow, so the damage shows only when
    // the record is read.
    m_dir.write("dvb/channels.dat", test::header() + record(makeRecord(rng, {"A", "", ""})).substr(0, 100));
    auto manager = Run({dvb(), orvex(), "Pairings.xml"});
    EXPECT_TRUE(manager->m_fatalError);
    EXPECT_EQ(m_dir.read("orvex/channelsOrvex.dat"), "good backup");
    EXPECT_EQ(m_dir.read("orvex/channelsOrvex.bak"), "older backup");
    EXPECT_FALSE(std::filesystem::exists(orvex() + "channels.dat")) << "no permanent backup of a refused file";
}

TEST_F(SyncTest, UnwritableLogIsReportedInABox)
{
    // A folder of that name cannot be opened for writing even by root, whom a read-only mode would
    // not stop.
    std::filesystem::create_directories(orvex() + "Syncronizer.LOG");
    Run({dvb(), orvex(), "Pairings.xml"});
    ASSERT_EQ(m_box.texts.size(), 1u);
    EXPECT_EQ(
        m_box.texts[0].rfind("Everything went just fine, but:\r\nError on saving LOG file: \r\nSyncronizer.LOG\r\n"
                             "EWriteError: Cannot create file \"" +
                                 orvex() + "Syncronizer.LOG\". ",
                             0),
        0u);
}

TEST(TandrelCommandLine, ArgumentsAndModes)
{
    EXPECT_EQ(parseCommandLine({}).commandLineMode, 0);
    EXPECT_EQ(parseCommandLine({"/dvb/"}).commandLineMode, 0);
    // Empty arguments are dropped before counting, so one folder is left and the mode stays 0.
    EXPECT_EQ(parseCommandLine({"", "/dvb/", ""}).commandLineMode, 0);
    auto cl = parseCommandLine({"/dvb/", "", "/orvex"});
    EXPECT_EQ(cl.commandLineMode, 1);
    EXPECT_EQ(cl.orvexDataFolder, "/orvex/");
    cl = parseCommandLine({"/dvb/", "/orvex/", "Pairings.xml", "extra"});
    EXPECT_EQ(cl.commandLineMode, 2);
    // A bare name is looked for in the Orvex folder, an absolute path is taken as it is, and a
    // fourth argument is ignored.
    EXPECT_EQ(cl.pairingsFileName, "/orvex/Pairings.xml");
    EXPECT_EQ(parseCommandLine({"/dvb/", "/orvex/", "/other/P.xml"}).pairingsFileName, "/other/P.xml");
}

TEST(TandrelPairings, BothReadersSeeTheSameIdsOfASavedFile)
{
    orvex::test::TempDir dir;
    ChannelPairList pairs;
    // The first and third id are equal and must come back as two entries. The last one fills the
    // seven low bytes with 0xFF.
    for (std::int64_t id : {281487861743617LL, 5LL, 281487861743617LL, 0x00FFFFFFFFFFFFFFLL}) {
        auto p = std::make_unique<ChannelPair>();
        p->rEPGChannelID = EPGChannelID::fromID(id);
        p->id = id == 5 ? "" : "x";
        p->tsFrom = 10;
        p->tsTo = 20;
        p->tsAdjust = -5;
        pairs.add(std::move(p));
    }
    ASSERT_TRUE(savePairings(dir.path(), pairs, nullptr));
    ChannelPairList read;
    ASSERT_TRUE(loadPairings(dir.path() + "Pairings.xml", read, {}));
    const auto ids = readPairingIDs(dir.path() + "Pairings.xml");
    ASSERT_EQ(ids.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(ids[static_cast<std::size_t>(i)], pairs[i]->rEPGChannelID.id());
        EXPECT_EQ(read[i]->rEPGChannelID.id(), pairs[i]->rEPGChannelID.id());
    }

    pairs.clear();
    ASSERT_TRUE(savePairings(dir.path(), pairs, nullptr));
    // An empty list still gives a file that reads without an error.
    EXPECT_TRUE(readPairingIDs(dir.path() + "Pairings.xml").empty());

    dir.write("bad.xml", "<settings><section><entry>12a</entry></section></settings>");
    // Digits followed by a letter are refused, not read as 12.
    EXPECT_THROW(readPairingIDs(dir.path() + "bad.xml"), EConvertError);
}

// Entries whose numbers sit two million elements deep are read without exhausting the stack.
TEST(readPairingIDs, DeeplyNestedEntryIsRead)
{
    orvex::test::TempDir dir;
    // On a common 8 MB stack, two million nested calls would have about four bytes each, so a
    // reader that calls itself for each level cannot pass.
    const std::size_t depth = 2'000'000;
    std::string text = "<settings><section name=\"Channels\"><entry name=\"deep\">";
    for (std::size_t i = 0; i < depth; ++i)
        text += "<a>";
    text += "5";
    for (std::size_t i = 0; i < depth; ++i)
        text += "</a>";
    text += "</entry><entry>7</entry></section></settings>";
    // The 7 shows that reading goes on with the next entry once the deep one is closed.
    EXPECT_EQ(readPairingIDs(dir.write("Pairings.xml", text)), (std::vector<std::int64_t>{5, 7}));
}

} // namespace
} // namespace orvex::tandrel
