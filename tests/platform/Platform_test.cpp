/*
 * Checks the platform layer against the real system: child processes, file locks, permissions,
 * links and environment variables. Tests that create files work in their own TTempDir and, where a
 * folder is looked up through the environment, point the variable there first. Those variables
 * belong to the whole process and some stay set afterwards, so a test must set what it relies on.
 * Several file tests count folder entries at the end, which catches leftover temporary files.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/Installation.h"
#include "platform/InstanceLock.h"
#include "platform/PasswordProtection.h"
#include "platform/Platform.h"
#include "platform/Process.h"
#include "support/TempDir.h"

namespace orvex::platform {
namespace {

TEST(Platform, SplitShellWords)
{
    using W = std::vector<std::string>;
    // Quotes are removed and group words, a backslash escapes one character, and touching pieces
    // join, so x""y gives xy. Nothing is expanded or run: $HOME in single quotes stays as written
    // and ; is a word like any other.
    const std::pair<std::string, W> cases[] = {
        {"", W{}},
        {"  --days 3  --output guide.xml", W{"--days", "3", "--output", "guide.xml"}},
        {R"(--config "My Files/tv.conf" 'single $HOME' a\ b)",
         W{"--config", "My Files/tv.conf", "single $HOME", "a b"}},
        {R"("say \"hi\"" x""y ; rm -rf /)", W{"say \"hi\"", "xy", ";", "rm", "-rf", "/"}},
    };
    for (const auto& [text, words] : cases)
        EXPECT_EQ(SplitShellWords(text), words) << text;
    // An unclosed quote yields no list at all rather than a guess at the words.
    EXPECT_FALSE(SplitShellWords("\"open").has_value());
}

TEST(Platform, StartProcessReportsExecFailureAndExitCode)
{
    test::TTempDir dir;
    const TStartedProcess missing = StartProcess(dir.Path() + "nope", "", "");
    EXPECT_EQ(missing.Pid, -1);
    EXPECT_EQ(missing.Error, ENOENT);

    // After -c, sh takes the first word behind the script as $0, here the folder path with its
    // slash. The script ends with 3 only if pwd equals it; a failed comparison ends with 1, so 1
    // shows that the arguments were split and the script ran.
    const TStartedProcess ok =
        StartProcess("/bin/sh", "-c 'test \"$(pwd)\" = \"$0\" && exit 3' " + dir.Path(), dir.Path());
    ASSERT_GT(ok.Pid, 0);
    TProcessState state;
    // PollProcess does not wait, so this spins until the process has ended; the last state polled
    // holds the exit code.
    while ((state = PollProcess(ok.Pid)).Running)
        ;
    EXPECT_EQ(state.ExitCode, 1); // pwd has no trailing slash, so the test fails with 1
}

TEST(Platform, PasswordProtectionRoundTripAndKeyFileMode)
{
    test::TTempDir dir;
    setenv("XDG_CONFIG_HOME", dir.Path().c_str(), 1);
    // The first call creates the key file in the folder set above, and the later calls decrypt
    // with that same key.
    const std::string stored = ProtectPassword("pa55 wörd").value_or("");
    EXPECT_TRUE(IsProtectedPassword(stored));
    EXPECT_EQ(stored.find("pa55"), std::string::npos);
    EXPECT_EQ(UnprotectPassword(stored), "pa55 wörd");
    EXPECT_EQ(UnprotectPassword("clear"), "clear");
    EXPECT_EQ(ProtectPassword(""), "");
    std::string tampered = stored;
    // One letter is changed for another and the length stays, so the text is still well formed and
    // must fail in decryption. The two error texts keep altered text apart from malformed text.
    tampered[tampered.size() - 3] = tampered[tampered.size() - 3] == 'A' ? 'B' : 'A';
    std::string error;
    EXPECT_EQ(UnprotectPassword(tampered, &error), std::nullopt);
    EXPECT_EQ(error, "it does not decrypt with the key file " + dir.Path() + "orvex/key");
    EXPECT_EQ(UnprotectPassword("ORVEXPROT1:====", &error), std::nullopt);
    EXPECT_EQ(error, "the stored text is malformed");
    struct stat st {};
    ASSERT_EQ(stat((dir.Path() + "orvex/key").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, 32);
    // Only the key is left in its folder: the temporary file it was written under is gone.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path() + "orvex"), {}), 1);
}

// A key file that others can read, or that is short, is never used and never replaced by a new key.
TEST(Platform, UnsafeOrShortKeyFileIsRefusedAndKept)
{
    test::TTempDir dir;
    setenv("XDG_CONFIG_HOME", dir.Path().c_str(), 1);
    // The length is right at 32 bytes, so only the group read bit of mode 0640 can cause the
    // refusal.
    const std::string keyFile = dir.Write("orvex/key", std::string(32, 'k'));
    chmod(keyFile.c_str(), 0640);
    std::string error;
    EXPECT_EQ(ProtectPassword("x", &error), std::nullopt);
    EXPECT_EQ(error, "the key file " + keyFile +
                         " is readable by other users (mode 640); it is not used until only its owner can read it "
                         "(chmod 600)");
    dir.Write("orvex/key", "short");
    chmod(keyFile.c_str(), 0600);
    EXPECT_EQ(ProtectPassword("x", &error), std::nullopt);
    EXPECT_EQ(error, "the key file " + keyFile + " has 5 bytes instead of 32");
    // Replacing the key would make every password stored under it unreadable, so even a bad key
    // file is left alone.
    EXPECT_EQ(dir.Read("orvex/key"), "short");
}

TEST(Platform, InstanceLockExcludesASecondHolder)
{
    test::TTempDir dir;
    setenv("XDG_RUNTIME_DIR", dir.Path().c_str(), 1);
    TInstanceLock first("OrvexTest");
    EXPECT_TRUE(first.Acquired());
    // flock locks belong to the open file description, so a second open in this process is excluded too.
    TInstanceLock second("OrvexTest");
    EXPECT_FALSE(second.Acquired());
}

// A cron run (no XDG_RUNTIME_DIR) and a desktop run of one data folder take the same lock; a planted link is not
// followed.
TEST(Platform, DataFolderLockIsSharedWhateverTheEnvironment)
{
    test::TTempDir data;
    test::TTempDir runtime;
    setenv("XDG_RUNTIME_DIR", runtime.Path().c_str(), 1);
    // The lock file lies in the data folder given, not in the runtime folder, so removing the
    // variable does not lead the second holder to another file.
    TInstanceLock desktop(data.Path(), "Orvex123456789");
    EXPECT_TRUE(desktop.Acquired());
    unsetenv("XDG_RUNTIME_DIR");
    TInstanceLock cron(data.Path(), "Orvex123456789");
    EXPECT_FALSE(cron.Acquired());

    test::TTempDir other;
    const std::string victim = other.Write("victim", "keep");
    // The link sits at the path the lock would use, the folder plus the name and .lock. The lock
    // must neither be taken through it nor change the file it points to.
    std::filesystem::create_symlink(victim, other.Path() + "Orvex123456789.lock");
    TInstanceLock planted(other.Path(), "Orvex123456789");
    EXPECT_FALSE(planted.Acquired());
    EXPECT_EQ(other.Read("victim"), "keep");
}

TEST(Platform, AtomicWriteAndDataFolder)
{
    test::TTempDir dir;
    EXPECT_TRUE(WriteFileAtomically(dir.Path() + "f.txt", "abc"));
    EXPECT_EQ(dir.Read("f.txt"), "abc");
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(dir.Path() + "missing/f.txt", "abc", &error));
    EXPECT_FALSE(error.empty());
    setenv("ORVEX_COMMON_APPDATA", "/srv/data", 1);
    EXPECT_EQ(CommonAppDataFolder(), "/srv/data/");
    unsetenv("ORVEX_COMMON_APPDATA");
    EXPECT_LE(ComputerName().size(), 15u);
}

// Two threads replacing one file at once: every write succeeds, the file is always one whole version, and no
// temporary file is left behind.
TEST(Platform, ConcurrentAtomicWritesOfOneFile)
{
    test::TTempDir dir;
    const std::string target = dir.Path() + "Config.ini";
    // The versions differ in letter and in length, so a mix of both, or a long one cut short,
    // equals neither.
    const std::string versions[] = {std::string(256 * 1024, 'a'), std::string(128 * 1024, 'b')};
    std::atomic<int> failures{0};
    const auto writer = [&](const std::string& content) {
        for (int i = 0; i < 25; ++i)
            if (!WriteFileAtomically(target, content))
                ++failures;
    };
    std::thread first(writer, versions[0]);
    std::thread second(writer, versions[1]);
    for (int i = 0; i < 200; ++i) {
        const std::optional<std::string> seen = ReadWholeFile(target);
        if (seen) {
            EXPECT_TRUE(*seen == versions[0] || *seen == versions[1]) << "a mixed or partial file";
        }
    }
    // Both threads refer to locals of this test, so nothing between their start and these joins
    // may return early; the loop above therefore uses EXPECT, not ASSERT.
    first.join();
    second.join();
    EXPECT_EQ(failures, 0);
    const std::string result = dir.Read("Config.ini");
    EXPECT_TRUE(result == versions[0] || result == versions[1]);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), std::filesystem::directory_iterator()), 1);
}

TEST(Platform, ShippedFilesComeFromTheShareFolderBesideTheProgramElseTheSourceTree)
{
    test::TTempDir dir;
    dir.Write("usr/share/orvex/Tandrel.rtf", "{\\rtf1}");
    std::filesystem::create_directories(dir.Path() + "usr/bin");
    std::filesystem::create_directories(dir.Path() + "build/bin");
    const std::string sourceData = std::string(ORVEX_SOURCE_DIR) + "/data/";
    EXPECT_EQ(ShippedFilesFolderFor(dir.Path() + "usr/bin/"), dir.Path() + "usr/share/orvex/");
    EXPECT_EQ(ShippedFilesFolderFor(dir.Path() + "build/bin/"), sourceData);
    EXPECT_EQ(ShippedFilesFolderFor(""), sourceData);
    EXPECT_TRUE(FileExists(ShippedFilesFolder() + "Language/English.xml"));
}

TEST(Platform, CopyMissingFilesKeepsWhatExists)
{
    test::TTempDir dir;
    dir.Write("from/Language/English.xml", "shipped");
    dir.Write("from/EPGFormats/Default.xml", "shipped");
    dir.Write("to/Orvex/Language/English.xml", "edited");
    EXPECT_TRUE(CopyMissingFiles(dir.Path() + "from", dir.Path() + "to/Orvex"));
    EXPECT_EQ(dir.Read("to/Orvex/Language/English.xml"), "edited");
    EXPECT_EQ(dir.Read("to/Orvex/EPGFormats/Default.xml"), "shipped");
    std::string error;
    // The target path runs through English.xml, a plain file, so no folder can be made there and
    // the copy fails.
    EXPECT_FALSE(CopyMissingFiles(dir.Path() + "from", dir.Path() + "to/Orvex/Language/English.xml/x", &error));
    EXPECT_FALSE(error.empty());
}

// Written through a link, the link stays and its target gets the content; mode and owner of the replaced file stay
// when asked. By default the link itself is replaced and the new file has the umask mode, while a plain file keeps
// its permission bits.
TEST(Platform, AtomicWriteThroughALinkKeepsModeAndOwner)
{
    namespace fs = std::filesystem;
    struct TCase {
        const char* Name;
        TPartialFile::TOptions Options;
        bool LinkStays;
        mode_t Mode; // of the written file
    };
    // umask can only be read by setting it, so it is set to 0 and put back at once. A mask of 022
    // gives 0666 & ~022 = 0644.
    const mode_t umaskMode = [] {
        const mode_t mask = umask(0);
        umask(mask);
        return static_cast<mode_t>(0666 & ~mask);
    }();
    const TCase cases[] = {
        {"defaults", {}, false, umaskMode},
        {"keep mode", {.FollowSymlink = false, .KeepModeAndOwner = true}, false, 0640},
        {"through the link", {.FollowSymlink = true, .KeepModeAndOwner = true}, true, 0640},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        test::TTempDir dir;
        fs::create_directories(dir.Path() + "real");
        const std::string target = dir.Write("real/channels.dat", "old");
        chmod(target.c_str(), 0640);
        const std::string link = dir.Path() + "channels.dat";
        // A relative link is resolved from its own folder, so this one leads to real/channels.dat
        // under dir.
        fs::create_symlink("real/channels.dat", link);
        std::string error;
        ASSERT_TRUE(WriteFileAtomically(link, "new", c.Options, &error)) << error;
        EXPECT_EQ(fs::is_symlink(link), c.LinkStays);
        EXPECT_EQ(*ReadWholeFile(link), "new");
        EXPECT_EQ(*ReadWholeFile(target), c.LinkStays ? "new" : "old");
        struct stat written {};
        // stat follows links, so this is the mode of the file with the content, whether the path
        // is still a link or now a plain file.
        ASSERT_EQ(stat(link.c_str(), &written), 0);
        EXPECT_EQ(written.st_mode & 07777, c.Mode);
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path() + "real"), fs::directory_iterator()), 1)
            << "no temporary file left beside the target";
    }
    test::TTempDir dir;
    const std::string privateFile = dir.Write("Config.ini", "old");
    chmod(privateFile.c_str(), 0600);
    // Under the defaults a private file must stay private: with a mask of 022 the mode of a new
    // file would open 0600 up to 0644.
    ASSERT_TRUE(WriteFileAtomically(privateFile, "new"));
    struct stat written {};
    ASSERT_EQ(stat(privateFile.c_str(), &written), 0);
    EXPECT_EQ(written.st_mode & 07777, 0600u);
}

// Root follows no link that someone else planted in a folder they do not own.
TEST(Platform, AtomicWriteFollowsNoLinkOfAnotherUser)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to give the link away";
    test::TTempDir dir;
    const std::string victim = dir.Write("victim.txt", "keep");
    const std::string link = dir.Path() + "channels.dat";
    std::filesystem::create_symlink(victim, link);
    // lchown changes the owner of the link itself; chown would give away the victim file instead.
    ASSERT_EQ(lchown(link.c_str(), 4242, 4242), 0);
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(link, "new", {.FollowSymlink = true, .KeepModeAndOwner = true}, &error));
    EXPECT_EQ(*ReadWholeFile(victim), "keep");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
}

} // namespace
} // namespace orvex::platform
