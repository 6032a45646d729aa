/*
 * Drives Settings, Globals and JobList through a real Config.ini in a temporary directory, along
 * with the escaping, password and path helpers they lean on. A typical test writes the file,
 * constructs Settings on it, calls loadGlobals and checks the fields. It then calls saveGlobals to
 * put the fields back into Settings and save() before looking at the file. Round trips construct a
 * second Settings, so the values compared come from the disk and not from memory.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>

#include "core/Folders.h"
#include "core/Globals.h"
#include "core/IniText.h"
#include "core/Jobs.h"
#include "core/Log.h"
#include "core/OrvexException.h"
#include "core/Settings.h"
#include "core/Version.h"
#include "platform/PasswordProtection.h"
#include "support/TempDir.h"

namespace orvex {
namespace {

// googletest builds a new fixture for each test, so each one starts with its own m_dir. File names
// are appended straight to m_dir.path(), which therefore has to end in a separator.
class SettingsTest : public ::testing::Test {
protected:
    // Points the configuration home into the temporary directory, which is where the password test
    // finds its key file, config/orvex/key. The variable belongs to the whole process, so it has
    // to be set again for each test.
    void SetUp() override { setenv("XDG_CONFIG_HOME", (m_dir.path() + "config").c_str(), 1); }
    std::string ini() const { return m_dir.path() + "Config.ini"; }
    test::TempDir m_dir;
};

TEST_F(SettingsTest, AbsentFileGivesDefaultsAndSaveWritesEveryKey)
{
    Globals globals;
    {
        // No Config.ini has been written at this point, so the values loaded are the defaults.
        Settings settings(ini());
        loadGlobals(settings, globals);
        EXPECT_EQ(globals.xmlChunkSize, 1000);
        EXPECT_EQ(globals.port, "8089");
        saveGlobals(settings, globals);
        ASSERT_TRUE(settings.save());
    }
    const std::string text = m_dir.read("Config.ini");
    EXPECT_NE(text.find(std::string("Version=") + OrvexVersionText), std::string::npos) << text;
    // The stored key is spelled ShunkSize while the field is chunkSize. The spelling is part of
    // the file format: a renamed key would no longer find the values in existing files.
    EXPECT_NE(text.find("ShunkSize=50"), std::string::npos);
    EXPECT_EQ(text.find("ReportMemoryLeaksOnShutdown"), std::string::npos);
}

TEST_F(SettingsTest, LegacyUseRSOverridesImportIntoAndIsDeleted)
{
    // UseRS=0 wins over ImportInto=2, so the target becomes DVBViewer. Saving then stores that
    // choice as ImportInto=1 and drops UseRS; otherwise the old key would override again on the
    // next load.
    m_dir.write("Config.ini", "[Globals]\nImportInto=2\nUseRS=0\nShowOSDErrors=1\n");
    Settings settings(ini());
    Globals globals;
    loadGlobals(settings, globals);
    EXPECT_EQ(globals.importInto, ImportInto::DVBViewer);
    saveGlobals(settings, globals);
    EXPECT_FALSE(settings.keyExists("Globals", "UseRS"));
    EXPECT_FALSE(settings.keyExists("Globals", "ShowOSDErrors"));
    // The lower-case names also show that sections and keys are found regardless of case.
    EXPECT_EQ(settings.getValue("globals", "importinto", 0), 1);
}

TEST_F(SettingsTest, NumbersOutsideTheOptionsRangesAreClamped)
{
    // Values beyond a limit move to the nearest one instead of falling back to the default:
    // XMLShunkSize=0 becomes 1, XMLShunkDelay=-40 becomes 0 and SMTPPort=70000 becomes 65535.
    m_dir.write("Config.ini",
                "[Globals]\nShunkDelay=2147483647\nXMLShunkSize=0\nXMLShunkDelay=-40\nMaxLOGSizeIndex=99\n"
                "ImportMethod=7\nSMTPPort=70000\nProgressMessagesTimeout=-1\nThreadPriority=-5\n"
                "ShunkSize=150\nErrorMessagesTimeout=600\n");
    Settings settings(ini());
    Globals globals;
    loadGlobals(settings, globals);
    EXPECT_EQ(globals.chunkDelay, 1000);
    EXPECT_EQ(globals.xmlChunkSize, 1);
    EXPECT_EQ(globals.xmlChunkDelay, 0);
    EXPECT_EQ(globals.maxLOGSizeIndex, 8);
    EXPECT_EQ(globals.importMethod, ImportMethod::AsXMLText);
    EXPECT_EQ(globals.smtpPort, 65535);
    EXPECT_EQ(globals.progressMessagesTimeout, 0);
    EXPECT_EQ(globals.threadPriority, 0);
    // These two lie inside their ranges and must come through unchanged, which guards against
    // limits set too tight.
    EXPECT_EQ(globals.chunkSize, 150);
    EXPECT_EQ(globals.errorMessagesTimeout, 600);
}

TEST_F(SettingsTest, StoredChoicesReadAsWhatTheyMeanAndWriteBackTheirNumbers)
{
    // The file holds choices as plain numbers, so the numbers behind the enumerators must stay
    // stable. IncludeLogFileIndex=-4 is out of range and reads as Never, which is later written
    // back as 0.
    m_dir.write("Config.ini", "[Globals]\nImportInto=2\nOnEndAction=1\nImportMethod=0\nSendEmailIndex=0\n"
                              "IncludeLogFileIndex=-4\n");
    Settings settings(ini());
    Globals globals;
    loadGlobals(settings, globals);
    EXPECT_EQ(globals.importInto, ImportInto::RecordingService);
    EXPECT_EQ(globals.onEndAction, OnEndAction::CloseDVBViewerIfLaunched);
    EXPECT_EQ(globals.importMethod, ImportMethod::AsItems);
    EXPECT_EQ(globals.sendEmailIndex, SendEmail::OnError);
    EXPECT_EQ(globals.includeLogFileIndex, IncludeLogFile::Never);

    // OnEndAction was loaded as 1; changing the field and finding 2 below shows that saving
    // follows the field and not the old text.
    globals.onEndAction = OnEndAction::AlwaysCloseDVBViewer;
    saveGlobals(settings, globals);
    // The default of -1 matters here: with a default of 0, a missing key would look like a stored
    // 0.
    EXPECT_EQ(settings.getValue("Globals", "ImportInto", -1), 2);
    EXPECT_EQ(settings.getValue("Globals", "OnEndAction", -1), 2);
    EXPECT_EQ(settings.getValue("Globals", "ImportMethod", -1), 0);
    EXPECT_EQ(settings.getValue("Globals", "SendEmailIndex", -1), 0);
    EXPECT_EQ(settings.getValue("Globals", "IncludeLogFileIndex", -1), 0);
}

TEST_F(SettingsTest, PasswordsAreStoredProtectedAndClearTextIsAccepted)
{
    // A password without the protected form is taken as it stands; the next save replaces it with
    // the protected form.
    m_dir.write("Config.ini", "[Globals]\nPassword=old-clear\n");
    Settings settings(ini());
    Globals globals;
    loadGlobals(settings, globals);
    EXPECT_EQ(globals.password, "old-clear");
    globals.smtpPassword = "s3cret";
    saveGlobals(settings, globals);
    ASSERT_TRUE(settings.save());
    const std::string text = m_dir.read("Config.ini");
    EXPECT_EQ(text.find("old-clear"), std::string::npos);
    EXPECT_EQ(text.find("s3cret"), std::string::npos);

    // Reading the saved file with new objects proves that the protected text can be turned back
    // into both passwords.
    Settings reread(ini());
    Globals back;
    loadGlobals(reread, back);
    EXPECT_EQ(back.password, "old-clear");
    EXPECT_EQ(back.smtpPassword, "s3cret");
}

// A password that cannot be read (a short, missing or unsafe key file, a malformed value) survives load and save
// exactly as it was stored, and the LOG says so; the file keeps its private mode.
TEST_F(SettingsTest, UnreadablePasswordIsKeptAsStoredAndLogged)
{
    const std::string keyFile = m_dir.path() + "config/orvex/key";
    std::string stored;
    {
        // saveGlobals creates the key file as a side effect and yields one properly protected
        // text. Both are reused by the cases below.
        Settings settings(ini());
        Globals globals;
        globals.password = "rs-secret";
        globals.smtpPassword = "mail-secret";
        saveGlobals(settings, globals);
        stored = settings.getValue("Globals", "Password", "");
        ASSERT_TRUE(platform::isProtectedPassword(stored));
    }
    // Kept in memory because the cases shorten, delete or expose the file, and each one has to
    // start from the intact key.
    const std::string goodKey = m_dir.read("config/orvex/key");
    // One way to make a password unreadable. spoil does the damage, password is the text placed in
    // Config.ini, and reason is the explanation expected in the log line. The lambdas capture
    // locals by reference, so goodKey and keyFile must outlive the list.
    struct Case {
        const char* name;
        std::function<void()> spoil;
        std::string password; // as Config.ini holds it
        std::string reason;
    };
    // The first three cases damage the key file and keep a valid stored text. The last keeps the
    // key intact and stores a malformed text instead, so its spoil does nothing.
    const std::vector<Case> cases = {
        {"short key file", [&] { m_dir.write("config/orvex/key", goodKey.substr(0, 7)); }, stored,
         "the key file " + keyFile + " has 7 bytes instead of 32"},
        {"missing key file", [&] { std::filesystem::remove(keyFile); }, stored,
         "the key file " + keyFile + " is missing"},
        {"key file readable by others", [&] { chmod(keyFile.c_str(), 0644); }, stored,
         "the key file " + keyFile +
             " is readable by other users (mode 644); it is not used until only its owner "
             "can read it (chmod 600)"},
        {"malformed value", [] {}, "ORVEXPROT1:====", "the stored text is malformed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the damage of the previous case. The chmod is needed as well as the write, since
        // rewriting an existing file need not reset the 0644 mode that one case leaves behind.
        std::filesystem::create_directories(m_dir.path() + "config/orvex");
        m_dir.write("config/orvex/key", goodKey);
        chmod(keyFile.c_str(), 0600);
        m_dir.write("Config.ini", "[Globals]\nPassword=" + c.password + "\nSMTPPassword=" + c.password + "\n");
        // Sets the private mode up front, so that the check at the end of the loop can tell
        // whether save() preserved it.
        chmod(ini().c_str(), 0600);
        // Has to run after the intact files are in place and before loadGlobals reads them.
        c.spoil();

        // Starting a log for each case and destroying it afterwards keeps the count of two lines
        // valid: one for each password. The lines are fetched before destroyLog.
        createLog();
        Globals globals;
        {
            Settings settings(ini());
            EXPECT_NO_THROW(loadGlobals(settings, globals));
            // The field is empty although the file has a value. The save that follows must not
            // take this for a password the user cleared, or the stored text would be lost.
            EXPECT_EQ(globals.password, "");
            saveGlobals(settings, globals);
            ASSERT_TRUE(settings.save());
        }
        const std::vector<std::string> log = logLines();
        destroyLog();
        ASSERT_EQ(log.size(), 2u);
        EXPECT_THAT(log[0], ::testing::EndsWith(" Password: cannot read the stored password (" + c.reason +
                                                "); Config.ini keeps it as it was"));
        EXPECT_THAT(log[1], ::testing::HasSubstr(" SMTPPassword: cannot read the stored password ("));
        const std::string text = m_dir.read("Config.ini");
        // The leading line break anchors the match to the start of a line. Without it, "Password="
        // would also be found inside the "SMTPPassword=" line and the check could pass wrongly.
        EXPECT_NE(text.find("\nPassword=" + c.password + "\n"), std::string::npos) << text;
        EXPECT_NE(text.find("\nSMTPPassword=" + c.password + "\n"), std::string::npos) << text;
        struct stat st {};
        ASSERT_EQ(stat(ini().c_str(), &st), 0);
        // The mask drops the file type bits and leaves only the permissions.
        EXPECT_EQ(st.st_mode & 0777, 0600u);
    }
}

TEST_F(SettingsTest, ByteOrderMarkAndNonNumbers)
{
    // The file starts with a UTF-8 byte order mark, which must not hide the first section header.
    // SMTPPort=abc is no number and gives 25.
    m_dir.write("Config.ini", "\xEF\xBB\xBF[Globals]\nSMTPPort=abc\nIP=10.0.0.1\nCreateLOGFile=0\n");
    Settings settings(ini());
    Globals globals;
    loadGlobals(settings, globals);
    EXPECT_EQ(globals.smtpPort, 25);
    // An unread section could also produce port 25, so the address and the switched-off log prove
    // that [Globals] was really found.
    EXPECT_EQ(globals.ip, "10.0.0.1");
    EXPECT_FALSE(globals.createLOGFile);
}

TEST_F(SettingsTest, WindowsSynchronizerNameOfOldFilesMeansTandrel)
{
    struct Case {
        const char* ini;
        const char* synchronizer;
    };
    // A missing key and "Tandrel.exe" in either spelling give "tandrel", while a different name
    // such as "my-sync" is kept as written.
    const Case cases[] = {
        {"[Globals]\n", "tandrel"},
        {"[Globals]\nSyncronizer=Tandrel.exe\n", "tandrel"},
        {"[Globals]\nSyncronizer=TANDREL.EXE\n", "tandrel"},
        {"[Globals]\nSyncronizer=my-sync\n", "my-sync"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ini);
        m_dir.write("Config.ini", c.ini);
        Settings settings(ini());
        Globals globals;
        loadGlobals(settings, globals);
        EXPECT_EQ(globals.synchronizer, c.synchronizer);
    }
}

// A value with a line break once came back as a new section whose keys overrode the real settings.
TEST_F(SettingsTest, ValuesComeBackExactlyAndCannotInjectSettings)
{
    const std::string injected = "--days 3\n[Globals]\nDVBViewerFileName=/tmp/evil";
    // Covers line breaks, blanks at the ends, backslashes, control characters and texts that look
    // like INI syntax. The string with the NUL passes its length, 3 + 1 + 4 = 8, because the
    // constructor without a length would stop at the NUL.
    const std::vector<std::string> values = {
        injected,
        "a\rDVBViewerFileName=/tmp/evil",
        "a\r\nb",
        "  two blanks before and after  ",
        "\ttab\t",
        "C:\\path\\with\\backslashes\\",
        "literal \\n and \\x41 stay text",
        "ends with a backslash\\",
        std::string("nul\0byte", 8),
        "\x7f\x01",
        "; not a comment",
        "[NotASection]",
        "=starts with equals",
        "",
    };
    {
        Settings settings(ini());
        // The genuine setting that the texts in Job0 try to imitate; it must still hold this value
        // after each reload.
        settings.setValue("Globals", "DVBViewerFileName", "/usr/bin/dvbviewer");
        for (std::size_t i = 0; i < values.size(); ++i)
            settings.setValue("Job0", "Value" + std::to_string(i), values[i]);
        ASSERT_TRUE(settings.save());
    }
    const std::string text = m_dir.read("Config.ini");
    // The first section header that follows a line break has to be the real [Globals], and the
    // next check finds no further header after [Job0]. Together they show that the "[Globals]"
    // inside a value stayed within its own line.
    EXPECT_EQ(text.find("\n["), text.find("\n[Globals]\n")) << text;
    EXPECT_EQ(text.find("\n[", text.find("\n[Job0]\n") + 1), std::string::npos) << text;
    EXPECT_EQ(text.find('\r'), std::string::npos) << text;

    // The default "missing" separates an absent key from the empty string, which is one of the
    // stored values.
    Settings reread(ini());
    EXPECT_EQ(reread.getValue("Globals", "DVBViewerFileName", ""), "/usr/bin/dvbviewer");
    for (std::size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(reread.getValue("Job0", "Value" + std::to_string(i), "missing"), values[i]) << i;

    // Sends the same text through a job's parameters, the route by which multi-line text reaches
    // the file in normal use. JobList::save only fills the Settings object, so reread.save() has
    // to follow before the third Settings can see it.
    JobList jobs;
    jobs.m_jobs.resize(1);
    jobs.m_jobs[0].row.parameters = injected;
    jobs.save(reread);
    Globals globals;
    loadGlobals(reread, globals);
    saveGlobals(reread, globals);
    ASSERT_TRUE(reread.save());
    Settings third(ini());
    JobList back;
    back.load(third, "English.xml");
    ASSERT_EQ(back.m_jobs.size(), 1u);
    EXPECT_EQ(back.m_jobs[0].row.parameters, injected);
    loadGlobals(third, globals);
    EXPECT_EQ(globals.dvbViewerFileName, "/usr/bin/dvbviewer");
}

// Files written before values were escaped hold raw text, backslashes included; they read as they always did
// and are written escaped from then on.
TEST_F(SettingsTest, FilesWithoutEscapesReadAsBefore)
{
    // The file lacks the marker line, so the backslash followed by n stays two characters and does
    // not become a line break. Blanks around "=" and at the end of the line are dropped.
    m_dir.write("Config.ini", "[Job0]\nParameters=--sep \\n --re \\d+\\x41\\\nGrabber = /usr/bin/grab  \n");
    {
        Settings settings(ini());
        EXPECT_EQ(settings.getValue("Job0", "Parameters", ""), "--sep \\n --re \\d+\\x41\\");
        EXPECT_EQ(settings.getValue("Job0", "Grabber", ""), "/usr/bin/grab");
        ASSERT_TRUE(settings.save());
    }
    const std::string text = m_dir.read("Config.ini");
    // rfind with position 0 can match only at the start, so this requires the marker to open the
    // file. The marker tells the next reader to undo the escapes; without it the doubled
    // backslashes would be read literally.
    EXPECT_EQ(text.rfind(kIniEscapedMarker, 0), 0u) << text;
    Settings reread(ini());
    EXPECT_EQ(reread.getValue("Job0", "Parameters", ""), "--sep \\n --re \\d+\\x41\\");
}

TEST_F(SettingsTest, NamesThatCannotBeReadBackAreRefused)
{
    Settings settings(ini());
    // Values can be escaped but names cannot, so a name that would break the line structure is
    // refused: line breaks, "]" in a section, "=" in a key, a leading ";", "[" or blank, and empty
    // names.
    const std::pair<std::string, std::string> names[] = {
        {"Globals\n[Other]", "Key"},
        {"Globals]", "Key"},
        {"Globals", "Key\nInjected=1"},
        {"Globals", "Key\r"},
        {"Globals", "a=b"},
        {"Globals", ";comment"},
        {"Globals", "[Section]"},
        {"Globals", " Key"},
        {"", "Key"},
        {"Globals", ""},
    };
    for (const auto& [section, key] : names)
        EXPECT_THROW(settings.setValue(section, key, "1"), OrvexException) << section << " / " << key;
    ASSERT_TRUE(settings.save());
    Settings reread(ini());
    // Most of the refused calls named the section Globals. Its absence shows that a refused call
    // leaves no empty section behind.
    EXPECT_FALSE(reread.sectionExists("Other"));
    EXPECT_FALSE(reread.sectionExists("Globals"));
}

TEST(IniText, EscapesAndUnknownEscapes)
{
    // Blanks are escaped only at the ends, where reading would trim them: " x " becomes \x20x\x20,
    // while "a b" stays readable.
    const std::pair<const char*, const char*> cases[] = {
        {"a\nb", "a\\nb"},
        {" x ", "\\x20x\\x20"},
        {"a b", "a b"},
        {"\\", "\\\\"},
        {"\x1b", "\\x1B"},
        {"tab\tin", "tab\\tin"},
        // A tab at either end is a blank there, written as hex; a CR at the end is not.
        {"\tend\t", "\\x09end\\x09"},
        {"a\rb\x7f\r", "a\\rb\\x7F\\r"},
    };
    // Each pair is checked in both directions, so a row belongs here only if its text is exactly
    // what the escaper produces.
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(escapeIniValue(value), text);
        EXPECT_EQ(unescapeIniValue(text), value);
    }
    // Hand-written text with a lone or unknown escape keeps it.
    EXPECT_EQ(unescapeIniValue("\\d \\x4 \\xZZ end\\"), "\\d \\x4 \\xZZ end\\");
}

TEST_F(SettingsTest, SixtyFourBitValuesAreTruncatedToThirtyTwo)
{
    Settings settings(ini());
    // 0x100000005 is 4294967301; only the low 32 bits are kept, which leaves 5.
    settings.setValue("S", "Big", std::int64_t{0x1'0000'0005});
    EXPECT_EQ(settings.getValue("S", "Big", std::int64_t{0}), 5);
}

TEST_F(SettingsTest, RandomBytesNeverCrash)
{
    // The fixed seed produces the same bytes on each run, so a failure can be repeated. An
    // exception from loading would fail the test too.
    std::mt19937 random(42);
    std::string junk(4096, '\0');
    for (char& c : junk)
        c = static_cast<char>(random());
    m_dir.write("Config.ini", junk);
    Settings settings(ini());
    Globals globals;
    loadGlobals(settings, globals);
    JobList jobs;
    jobs.load(settings, "English.xml");
    SUCCEED();
}

TEST_F(SettingsTest, JobsRenumberAfterRemovalAndStopAtAGap)
{
    // Sets the shared folders object, because loading shortens paths against the data folder:
    // Job0's full path under ORVEX/ comes back as plain "a.xml".
    folders() = Folders::fromCommonAppData(m_dir.path());
    m_dir.write("Config.ini", "[Job0]\nXMLTVData=" + m_dir.path() +
                                  "ORVEX/a.xml\nTimezoneminutes=x\n"
                                  "[Job1]\nXMLTVData=b.xml\nGrabber=HTTP://host/b\n[Job2]\nXMLTVData=c.xml\n"
                                  "[Job4]\nXMLTVData=unread.xml\n");
    Settings settings(ini());
    JobList jobs;
    jobs.load(settings, "German.xml");
    // Sections are read from Job0 upward until a number is missing. Job3 does not exist, so Job4
    // is not loaded and three jobs result.
    ASSERT_EQ(jobs.m_jobs.size(), 3u);
    EXPECT_EQ(jobs.m_jobs[0].row.xmltvData, "a.xml");
    EXPECT_EQ(jobs.m_jobs[0].settings.timezoneMinutes, 0);
    // The file names no language, so the one passed to load is used.
    EXPECT_EQ(jobs.m_jobs[0].settings.formatLanguageFile, "German.xml");
    EXPECT_FALSE(jobs.m_jobs[0].settings.titleSelect);
    EXPECT_TRUE(isDownloadURL(jobs.m_jobs[1].row.grabber));

    // With the first job gone, b.xml and c.xml move up to Job0 and Job1. The leftover Job2 must be
    // deleted, or c.xml would be loaded twice next time. Job4, beyond the gap, is left alone.
    jobs.m_jobs.erase(jobs.m_jobs.begin());
    jobs.save(settings);
    EXPECT_EQ(settings.getValue("Job0", "XMLTVData", ""), "b.xml");
    EXPECT_EQ(settings.getValue("Job1", "XMLTVData", ""), "c.xml");
    EXPECT_FALSE(settings.sectionExists("Job2"));
    EXPECT_TRUE(settings.sectionExists("Job4"));
    EXPECT_TRUE(settings.keyExists("Job0", "Timezoneminutes"));
}

TEST(Jobs, GrabberTextsThatAreDownloadURLs)
{
    const std::pair<const char*, bool> cases[] = {
        {"http://host/guide.xml", true},
        {"HTTP://host/guide.xml", true},
        {"https://host/guide.xml", true},
        {"HTTPS://host/guide.xml", true},
        {"hTtPs://", true},
        {"https:/host/guide.xml", false},
        {"httpss://host", false},
        {"ftp://host/guide.xml", false},
        {" https://host/guide.xml", false},
        {"/usr/bin/tv_grab_fi", false},
        {"https", false},
        {"", false},
    };
    for (const auto& [grabber, url] : cases)
        EXPECT_EQ(isDownloadURL(grabber), url) << grabber;
}

TEST(folders, DataRelativePaths)
{
    // The folder is compared without regard to case, and what follows it is returned. Paths
    // outside the folder, and absolute paths when expanding, pass through unchanged.
    EXPECT_EQ(makeDataRelative("/Data/ORVEX/guide.xml", "/data/Orvex/"), "guide.xml");
    EXPECT_EQ(makeDataRelative("/other/guide.xml", "/data/Orvex/"), "/other/guide.xml");
    EXPECT_EQ(expandDataRelative("guide.xml", "/data/Orvex/"), "/data/Orvex/guide.xml");
    EXPECT_EQ(expandDataRelative("/abs/guide.xml", "/data/Orvex/"), "/abs/guide.xml");
}

} // namespace
} // namespace orvex
