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

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override { setenv("XDG_CONFIG_HOME", (Dir.Path() + "config").c_str(), 1); }
    std::string Ini() const { return Dir.Path() + "Config.ini"; }
    test::TTempDir Dir;
};

TEST_F(SettingsTest, AbsentFileGivesDefaultsAndSaveWritesEveryKey)
{
    TGlobals globals;
    {
        TSettings settings(Ini());
        LoadGlobals(settings, globals);
        EXPECT_EQ(globals.XMLChunkSize, 1000);
        EXPECT_EQ(globals.Port, "8089");
        SaveGlobals(settings, globals);
        ASSERT_TRUE(settings.Save());
    }
    const std::string text = Dir.Read("Config.ini");
    EXPECT_NE(text.find(std::string("Version=") + OrvexVersionText), std::string::npos) << text;
    EXPECT_NE(text.find("ShunkSize=50"), std::string::npos);
    EXPECT_EQ(text.find("ReportMemoryLeaksOnShutdown"), std::string::npos);
}

TEST_F(SettingsTest, LegacyUseRSOverridesImportIntoAndIsDeleted)
{
    Dir.Write("Config.ini", "[Globals]\nImportInto=2\nUseRS=0\nShowOSDErrors=1\n");
    TSettings settings(Ini());
    TGlobals globals;
    LoadGlobals(settings, globals);
    EXPECT_EQ(globals.ImportInto, TImportInto::DVBViewer);
    SaveGlobals(settings, globals);
    EXPECT_FALSE(settings.KeyExists("Globals", "UseRS"));
    EXPECT_FALSE(settings.KeyExists("Globals", "ShowOSDErrors"));
    EXPECT_EQ(settings.GetValue("globals", "importinto", 0), 1);
}

TEST_F(SettingsTest, NumbersOutsideTheOptionsRangesAreClamped)
{
    Dir.Write("Config.ini", "[Globals]\nShunkDelay=2147483647\nXMLShunkSize=0\nXMLShunkDelay=-40\nMaxLOGSizeIndex=99\n"
                            "ImportMethod=7\nSMTPPort=70000\nProgressMessagesTimeout=-1\nThreadPriority=-5\n"
                            "ShunkSize=150\nErrorMessagesTimeout=600\n");
    TSettings settings(Ini());
    TGlobals globals;
    LoadGlobals(settings, globals);
    EXPECT_EQ(globals.ChunkDelay, 1000);
    EXPECT_EQ(globals.XMLChunkSize, 1);
    EXPECT_EQ(globals.XMLChunkDelay, 0);
    EXPECT_EQ(globals.MaxLOGSizeIndex, 8);
    EXPECT_EQ(globals.ImportMethod, TImportMethod::AsXMLText);
    EXPECT_EQ(globals.SMTPPort, 65535);
    EXPECT_EQ(globals.ProgressMessagesTimeout, 0);
    EXPECT_EQ(globals.ThreadPriority, 0);
    EXPECT_EQ(globals.ChunkSize, 150);
    EXPECT_EQ(globals.ErrorMessagesTimeout, 600);
}

TEST_F(SettingsTest, StoredChoicesReadAsWhatTheyMeanAndWriteBackTheirNumbers)
{
    Dir.Write("Config.ini", "[Globals]\nImportInto=2\nOnEndAction=1\nImportMethod=0\nSendEmailIndex=0\n"
                            "IncludeLogFileIndex=-4\n");
    TSettings settings(Ini());
    TGlobals globals;
    LoadGlobals(settings, globals);
    EXPECT_EQ(globals.ImportInto, TImportInto::RecordingService);
    EXPECT_EQ(globals.OnEndAction, TOnEndAction::CloseDVBViewerIfLaunched);
    EXPECT_EQ(globals.ImportMethod, TImportMethod::AsItems);
    EXPECT_EQ(globals.SendEmailIndex, TSendEmail::OnError);
    EXPECT_EQ(globals.IncludeLogFileIndex, TIncludeLogFile::Never);

    globals.OnEndAction = TOnEndAction::AlwaysCloseDVBViewer;
    SaveGlobals(settings, globals);
    EXPECT_EQ(settings.GetValue("Globals", "ImportInto", -1), 2);
    EXPECT_EQ(settings.GetValue("Globals", "OnEndAction", -1), 2);
    EXPECT_EQ(settings.GetValue("Globals", "ImportMethod", -1), 0);
    EXPECT_EQ(settings.GetValue("Globals", "SendEmailIndex", -1), 0);
    EXPECT_EQ(settings.GetValue("Globals", "IncludeLogFileIndex", -1), 0);
}

TEST_F(SettingsTest, PasswordsAreStoredProtectedAndClearTextIsAccepted)
{
    Dir.Write("Config.ini", "[Globals]\nPassword=old-clear\n");
    TSettings settings(Ini());
    TGlobals globals;
    LoadGlobals(settings, globals);
    EXPECT_EQ(globals.Password, "old-clear");
    globals.SMTPPassword = "s3cret";
    SaveGlobals(settings, globals);
    ASSERT_TRUE(settings.Save());
    const std::string text = Dir.Read("Config.ini");
    EXPECT_EQ(text.find("old-clear"), std::string::npos);
    EXPECT_EQ(text.find("s3cret"), std::string::npos);

    TSettings reread(Ini());
    TGlobals back;
    LoadGlobals(reread, back);
    EXPECT_EQ(back.Password, "old-clear");
    EXPECT_EQ(back.SMTPPassword, "s3cret");
}

// A password that cannot be read (a short, missing or unsafe key file, a malformed value) survives load and save
// exactly as it was stored, and the LOG says so; the file keeps its private mode.
TEST_F(SettingsTest, UnreadablePasswordIsKeptAsStoredAndLogged)
{
    const std::string keyFile = Dir.Path() + "config/orvex/key";
    std::string stored;
    {
        TSettings settings(Ini());
        TGlobals globals;
        globals.Password = "rs-secret";
        globals.SMTPPassword = "mail-secret";
        SaveGlobals(settings, globals);
        stored = settings.GetValue("Globals", "Password", "");
        ASSERT_TRUE(platform::IsProtectedPassword(stored));
    }
    const std::string goodKey = Dir.Read("config/orvex/key");
    struct TCase {
        const char* Name;
        std::function<void()> Break;
        std::string Password; // as Config.ini holds it
        std::string Reason;
    };
    const std::vector<TCase> cases = {
        {"short key file", [&] { Dir.Write("config/orvex/key", goodKey.substr(0, 7)); }, stored,
         "the key file " + keyFile + " has 7 bytes instead of 32"},
        {"missing key file", [&] { std::filesystem::remove(keyFile); }, stored,
         "the key file " + keyFile + " is missing"},
        {"key file readable by others", [&] { chmod(keyFile.c_str(), 0644); }, stored,
         "the key file " + keyFile +
             " is readable by other users (mode 644); it is not used until only its owner "
             "can read it (chmod 600)"},
        {"malformed value", [] {}, "ORVEXPROT1:====", "the stored text is malformed"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::filesystem::create_directories(Dir.Path() + "config/orvex");
        Dir.Write("config/orvex/key", goodKey);
        chmod(keyFile.c_str(), 0600);
        Dir.Write("Config.ini", "[Globals]\nPassword=" + c.Password + "\nSMTPPassword=" + c.Password + "\n");
        chmod(Ini().c_str(), 0600);
        c.Break();

        CreateLog();
        TGlobals globals;
        {
            TSettings settings(Ini());
            EXPECT_NO_THROW(LoadGlobals(settings, globals));
            EXPECT_EQ(globals.Password, "");
            SaveGlobals(settings, globals);
            ASSERT_TRUE(settings.Save());
        }
        const std::vector<std::string> log = LogLines();
        DestroyLog();
        ASSERT_EQ(log.size(), 2u);
        EXPECT_THAT(log[0], ::testing::EndsWith(" Password: cannot read the stored password (" + c.Reason +
                                                "); Config.ini keeps it as it was"));
        EXPECT_THAT(log[1], ::testing::HasSubstr(" SMTPPassword: cannot read the stored password ("));
        const std::string text = Dir.Read("Config.ini");
        EXPECT_NE(text.find("\nPassword=" + c.Password + "\n"), std::string::npos) << text;
        EXPECT_NE(text.find("\nSMTPPassword=" + c.Password + "\n"), std::string::npos) << text;
        struct stat st {};
        ASSERT_EQ(stat(Ini().c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
    }
}

TEST_F(SettingsTest, ByteOrderMarkAndNonNumbers)
{
    Dir.Write("Config.ini", "\xEF\xBB\xBF[Globals]\nSMTPPort=abc\nIP=10.0.0.1\nCreateLOGFile=0\n");
    TSettings settings(Ini());
    TGlobals globals;
    LoadGlobals(settings, globals);
    EXPECT_EQ(globals.SMTPPort, 25);
    EXPECT_EQ(globals.IP, "10.0.0.1");
    EXPECT_FALSE(globals.CreateLOGFile);
}

TEST_F(SettingsTest, WindowsSynchronizerNameOfOldFilesMeansTandrel)
{
    struct TCase {
        const char* Ini;
        const char* Synchronizer;
    };
    const TCase cases[] = {
        {"[Globals]\n", "tandrel"},
        {"[Globals]\nSyncronizer=Tandrel.exe\n", "tandrel"},
        {"[Globals]\nSyncronizer=TANDREL.EXE\n", "tandrel"},
        {"[Globals]\nSyncronizer=my-sync\n", "my-sync"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Ini);
        Dir.Write("Config.ini", c.Ini);
        TSettings settings(Ini());
        TGlobals globals;
        LoadGlobals(settings, globals);
        EXPECT_EQ(globals.Synchronizer, c.Synchronizer);
    }
}

// A value with a line break once came back as a new section whose keys overrode the real settings.
TEST_F(SettingsTest, ValuesComeBackExactlyAndCannotInjectSettings)
{
    const std::string injected = "--days 3\n[Globals]\nDVBViewerFileName=/tmp/evil";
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
        TSettings settings(Ini());
        settings.SetValue("Globals", "DVBViewerFileName", "/usr/bin/dvbviewer");
        for (std::size_t i = 0; i < values.size(); ++i)
            settings.SetValue("Job0", "Value" + std::to_string(i), values[i]);
        ASSERT_TRUE(settings.Save());
    }
    const std::string text = Dir.Read("Config.ini");
    EXPECT_EQ(text.find("\n["), text.find("\n[Globals]\n")) << text;
    EXPECT_EQ(text.find("\n[", text.find("\n[Job0]\n") + 1), std::string::npos) << text;
    EXPECT_EQ(text.find('\r'), std::string::npos) << text;

    TSettings reread(Ini());
    EXPECT_EQ(reread.GetValue("Globals", "DVBViewerFileName", ""), "/usr/bin/dvbviewer");
    for (std::size_t i = 0; i < values.size(); ++i)
        EXPECT_EQ(reread.GetValue("Job0", "Value" + std::to_string(i), "missing"), values[i]) << i;

    TJobList jobs;
    jobs.Jobs.resize(1);
    jobs.Jobs[0].Row.Parameters = injected;
    jobs.Save(reread);
    TGlobals globals;
    LoadGlobals(reread, globals);
    SaveGlobals(reread, globals);
    ASSERT_TRUE(reread.Save());
    TSettings third(Ini());
    TJobList back;
    back.Load(third, "English.xml");
    ASSERT_EQ(back.Jobs.size(), 1u);
    EXPECT_EQ(back.Jobs[0].Row.Parameters, injected);
    LoadGlobals(third, globals);
    EXPECT_EQ(globals.DVBViewerFileName, "/usr/bin/dvbviewer");
}

// Files written before values were escaped hold raw text, backslashes included; they read as they always did
// and are written escaped from then on.
TEST_F(SettingsTest, FilesWithoutEscapesReadAsBefore)
{
    Dir.Write("Config.ini", "[Job0]\nParameters=--sep \\n --re \\d+\\x41\\\nGrabber = /usr/bin/grab  \n");
    {
        TSettings settings(Ini());
        EXPECT_EQ(settings.GetValue("Job0", "Parameters", ""), "--sep \\n --re \\d+\\x41\\");
        EXPECT_EQ(settings.GetValue("Job0", "Grabber", ""), "/usr/bin/grab");
        ASSERT_TRUE(settings.Save());
    }
    const std::string text = Dir.Read("Config.ini");
    EXPECT_EQ(text.rfind(kIniEscapedMarker, 0), 0u) << text;
    TSettings reread(Ini());
    EXPECT_EQ(reread.GetValue("Job0", "Parameters", ""), "--sep \\n --re \\d+\\x41\\");
}

TEST_F(SettingsTest, NamesThatCannotBeReadBackAreRefused)
{
    TSettings settings(Ini());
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
        EXPECT_THROW(settings.SetValue(section, key, "1"), OrvexException) << section << " / " << key;
    ASSERT_TRUE(settings.Save());
    TSettings reread(Ini());
    EXPECT_FALSE(reread.SectionExists("Other"));
    EXPECT_FALSE(reread.SectionExists("Globals"));
}

TEST(IniText, EscapesAndUnknownEscapes)
{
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
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(escapeIniValue(value), text);
        EXPECT_EQ(unescapeIniValue(text), value);
    }
    // Hand-written text with a lone or unknown escape keeps it.
    EXPECT_EQ(unescapeIniValue("\\d \\x4 \\xZZ end\\"), "\\d \\x4 \\xZZ end\\");
}

TEST_F(SettingsTest, SixtyFourBitValuesAreTruncatedToThirtyTwo)
{
    TSettings settings(Ini());
    settings.SetValue("S", "Big", std::int64_t{0x1'0000'0005});
    EXPECT_EQ(settings.GetValue("S", "Big", std::int64_t{0}), 5);
}

TEST_F(SettingsTest, RandomBytesNeverCrash)
{
    std::mt19937 random(42);
    std::string junk(4096, '\0');
    for (char& c : junk)
        c = static_cast<char>(random());
    Dir.Write("Config.ini", junk);
    TSettings settings(Ini());
    TGlobals globals;
    LoadGlobals(settings, globals);
    TJobList jobs;
    jobs.Load(settings, "English.xml");
    SUCCEED();
}

TEST_F(SettingsTest, JobsRenumberAfterRemovalAndStopAtAGap)
{
    Folders() = TFolders::FromCommonAppData(Dir.Path());
    Dir.Write("Config.ini", "[Job0]\nXMLTVData=" + Dir.Path() +
                                "ORVEX/a.xml\nTimezoneminutes=x\n"
                                "[Job1]\nXMLTVData=b.xml\nGrabber=HTTP://host/b\n[Job2]\nXMLTVData=c.xml\n"
                                "[Job4]\nXMLTVData=unread.xml\n");
    TSettings settings(Ini());
    TJobList jobs;
    jobs.Load(settings, "German.xml");
    ASSERT_EQ(jobs.Jobs.size(), 3u);
    EXPECT_EQ(jobs.Jobs[0].Row.XMLTVData, "a.xml");
    EXPECT_EQ(jobs.Jobs[0].Settings.TimezoneMinutes, 0);
    EXPECT_EQ(jobs.Jobs[0].Settings.FormatLanguageFile, "German.xml");
    EXPECT_FALSE(jobs.Jobs[0].Settings.TitleSelect);
    EXPECT_TRUE(IsDownloadURL(jobs.Jobs[1].Row.Grabber));

    jobs.Jobs.erase(jobs.Jobs.begin());
    jobs.Save(settings);
    EXPECT_EQ(settings.GetValue("Job0", "XMLTVData", ""), "b.xml");
    EXPECT_EQ(settings.GetValue("Job1", "XMLTVData", ""), "c.xml");
    EXPECT_FALSE(settings.SectionExists("Job2"));
    EXPECT_TRUE(settings.SectionExists("Job4"));
    EXPECT_TRUE(settings.KeyExists("Job0", "Timezoneminutes"));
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
        EXPECT_EQ(IsDownloadURL(grabber), url) << grabber;
}

TEST(Folders, DataRelativePaths)
{
    EXPECT_EQ(MakeDataRelative("/Data/ORVEX/guide.xml", "/data/Orvex/"), "guide.xml");
    EXPECT_EQ(MakeDataRelative("/other/guide.xml", "/data/Orvex/"), "/other/guide.xml");
    EXPECT_EQ(ExpandDataRelative("guide.xml", "/data/Orvex/"), "/data/Orvex/guide.xml");
    EXPECT_EQ(ExpandDataRelative("/abs/guide.xml", "/data/Orvex/"), "/abs/guide.xml");
}

} // namespace
} // namespace orvex
