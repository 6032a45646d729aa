/*
 * Exercises the operating system layer: splitting command lines, starting and watching processes,
 * protecting passwords with a key file, instance locks, atomic file replacement and finding or
 * copying shipped files. Tests that touch files work in temporary folders, and several redirect an
 * XDG or program variable there first, so the user's own files stay untouched. These variables
 * belong to the whole process, so a test that relies on one sets it itself. Many checks count the
 * files in a folder afterwards to prove that no temporary file remains.
 */
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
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

TEST(Platform, splitShellWords)
{
    using W = std::vector<std::string>;
    // Only quoting is interpreted: $HOME is not expanded, the semicolon is an ordinary word, and
    // x""y joins into one word. Empty text gives an empty list, which differs from the missing
    // value returned for an open quote.
    const std::pair<std::string, W> cases[] = {
        {"", W{}},
        {"  --days 3  --output guide.xml", W{"--days", "3", "--output", "guide.xml"}},
        {R"(--config "My Files/tv.conf" 'single $HOME' a\ b)",
         W{"--config", "My Files/tv.conf", "single $HOME", "a b"}},
        {R"("say \"hi\"" x""y ; rm -rf /)", W{"say \"hi\"", "xy", ";", "rm", "-rf", "/"}},
    };
    for (const auto& [text, words] : cases)
        EXPECT_EQ(splitShellWords(text), words) << text;
    EXPECT_FALSE(splitShellWords("\"open").has_value());
}

TEST(Platform, StartProcessReportsExecFailureAndExitCode)
{
    test::TempDir dir;
    // A program that cannot be executed is reported by the start call itself, with the errno value
    // in error and -1 as the pid.
    const StartedProcess missing = startProcess(dir.path() + "nope", "", "");
    EXPECT_EQ(missing.pid, -1);
    EXPECT_EQ(missing.error, ENOENT);

    // The shell takes the first argument after the script as $0, so the script compares its
    // working folder with dir.path().
    const StartedProcess ok =
        startProcess("/bin/sh", "-c 'test \"$(pwd)\" = \"$0\" && exit 3' " + dir.path(), dir.path());
    ASSERT_GT(ok.pid, 0);
    ProcessState state;
    // The exit code is read from the last state only, the first one that no longer reports the
    // process as running.
    while ((state = pollProcess(ok.pid)).running)
        ;
    EXPECT_EQ(state.exitCode, 1); // pwd has no trailing slash, so the test fails with 1
}

TEST(Platform, ProcessEndWatchTurnsReadableWhenTheProcessEnds)
{
    const StartedProcess sleeper = startProcessArgs("/bin/sleep", {"60"}, {});
    ASSERT_GT(sleeper.pid, 0);
    ProcessEndWatch watch(sleeper.pid);
    // A timeout of 0 only looks at the descriptor, while the later 10000 ms gives the killed
    // process time to end.
    pollfd end{watch.descriptor(), POLLIN, 0};
    const bool readableWhileRunning = watch.valid() && poll(&end, 1, 0) != 0;
    kill(sleeper.pid, SIGKILL);
    const int readableAfterEnd = watch.valid() ? poll(&end, 1, 10000) : 0;
    // Waiting after the poll shows that the watch does not collect the exit status itself. It also
    // comes before the skip, so the child is ended and collected even where no descriptor is
    // available.
    EXPECT_EQ(waitProcess(sleeper.pid).signal, SIGKILL);
    if (!watch.valid())
        GTEST_SKIP() << "this system has no process descriptors";
    EXPECT_FALSE(readableWhileRunning);
    EXPECT_EQ(readableAfterEnd, 1);
}

TEST(Platform, PasswordProtectionRoundTripAndKeyFileMode)
{
    test::TempDir dir;
    // The key file is created below this folder, so the test neither reads nor replaces the user's
    // own key.
    setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
    const std::string stored = protectPassword("pa55 wörd").value_or("");
    EXPECT_TRUE(isProtectedPassword(stored));
    EXPECT_EQ(stored.find("pa55"), std::string::npos);
    EXPECT_EQ(unprotectPassword(stored), "pa55 wörd");
    // Text without the protection mark passes through unchanged, and an empty password stays empty
    // instead of being encrypted.
    EXPECT_EQ(unprotectPassword("clear"), "clear");
    EXPECT_EQ(protectPassword(""), "");
    std::string tampered = stored;
    // Choosing B where an A already stands guarantees a real change. The length and form stay
    // valid, so the error is about decryption and not about malformed text as in the next case.
    tampered[tampered.size() - 3] = tampered[tampered.size() - 3] == 'A' ? 'B' : 'A';
    std::string error;
    EXPECT_EQ(unprotectPassword(tampered, &error), std::nullopt);
    EXPECT_EQ(error, "it does not decrypt with the key file " + dir.path() + "orvex/key");
    EXPECT_EQ(unprotectPassword("ORVEXPROT1:====", &error), std::nullopt);
    EXPECT_EQ(error, "the stored text is malformed");
    struct stat st {};
    ASSERT_EQ(stat((dir.path() + "orvex/key").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, 32);
    // Only the key is left in its folder: the temporary file it was written under is gone.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path() + "orvex"), {}), 1);
}

// A key file that others can read, or that is short, is never used and never replaced by a new key.
TEST(Platform, UnsafeOrShortKeyFileIsRefusedAndKept)
{
    test::TempDir dir;
    setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
    const std::string keyFile = dir.write("orvex/key", std::string(32, 'k'));
    // The mode is set explicitly because the umask decides what a newly written file gets. 0640
    // lets the group read the key, which is enough for a refusal.
    chmod(keyFile.c_str(), 0640);
    std::string error;
    EXPECT_EQ(protectPassword("x", &error), std::nullopt);
    EXPECT_EQ(error, "the key file " + keyFile +
                         " is readable by other users (mode 640); it is not used until only its owner can read it "
                         "(chmod 600)");
    dir.write("orvex/key", "short");
    // The mode must be right again, or the first check would refuse the file before its length is
    // looked at.
    chmod(keyFile.c_str(), 0600);
    EXPECT_EQ(protectPassword("x", &error), std::nullopt);
    EXPECT_EQ(error, "the key file " + keyFile + " has 5 bytes instead of 32");
    EXPECT_EQ(dir.read("orvex/key"), "short");
}

TEST(Platform, InstanceLockExcludesASecondHolder)
{
    test::TempDir dir;
    // Points the lock at a fresh folder, so a program already running under this user cannot
    // disturb the result.
    setenv("XDG_RUNTIME_DIR", dir.path().c_str(), 1);
    InstanceLock first("OrvexTest");
    EXPECT_TRUE(first.acquired());
    // flock locks belong to the open file description, so a second open in this process is excluded too.
    InstanceLock second("OrvexTest");
    EXPECT_FALSE(second.acquired());
}

// A cron run (no XDG_RUNTIME_DIR) and a desktop run of one data folder take the same lock; a planted link is not
// followed.
TEST(Platform, DataFolderLockIsSharedWhateverTheEnvironment)
{
    test::TempDir data;
    test::TempDir runtime;
    setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
    // This lock is named after the data folder, so the second attempt below meets it although the
    // runtime folder is no longer set.
    InstanceLock desktop(data.path(), "Orvex123456789");
    EXPECT_TRUE(desktop.acquired());
    unsetenv("XDG_RUNTIME_DIR");
    InstanceLock cron(data.path(), "Orvex123456789");
    EXPECT_FALSE(cron.acquired());

    test::TempDir other;
    const std::string victim = other.write("victim", "keep");
    // The link sits exactly where the lock file would be created. Following it would open the
    // victim, so the lock must fail and leave the content alone.
    std::filesystem::create_symlink(victim, other.path() + "Orvex123456789.lock");
    InstanceLock planted(other.path(), "Orvex123456789");
    EXPECT_FALSE(planted.acquired());
    EXPECT_EQ(other.read("victim"), "keep");
}

TEST(Platform, AtomicWriteAndDataFolder)
{
    test::TempDir dir;
    EXPECT_TRUE(writeFileAtomically(dir.path() + "f.txt", "abc"));
    EXPECT_EQ(dir.read("f.txt"), "abc");
    std::string error;
    // The folder is not created on demand: the write fails and says why.
    EXPECT_FALSE(writeFileAtomically(dir.path() + "missing/f.txt", "abc", &error));
    EXPECT_FALSE(error.empty());
    // The variable has no trailing slash, but callers append file names directly, so the result
    // must end in one.
    setenv("ORVEX_COMMON_APPDATA", "/srv/data", 1);
    EXPECT_EQ(commonAppDataFolder(), "/srv/data/");
    unsetenv("ORVEX_COMMON_APPDATA");
    EXPECT_LE(computerName().size(), 15u);
}

// Two threads replacing one file at once: every write succeeds, the file is always one whole version, and no
// temporary file is left behind.
TEST(Platform, ConcurrentAtomicWritesOfOneFile)
{
    test::TempDir dir;
    const std::string target = dir.path() + "Config.ini";
    // The versions differ in letter and in length, so a cut file, or one with parts of both,
    // matches neither of them.
    const std::string versions[] = {std::string(256 * 1024, 'a'), std::string(128 * 1024, 'b')};
    std::atomic<int> failures{0};
    const auto writer = [&](const std::string& content) {
        for (int i = 0; i < 25; ++i)
            if (!writeFileAtomically(target, content))
                ++failures;
    };
    std::thread first(writer, versions[0]);
    std::thread second(writer, versions[1]);
    for (int i = 0; i < 200; ++i) {
        // No value is accepted here, because the first write may not have finished yet.
        const std::optional<std::string> seen = readWholeFile(target);
        if (seen) {
            // Comparing inside EXPECT_TRUE keeps a failure from printing up to 256 KB of text.
            EXPECT_TRUE(*seen == versions[0] || *seen == versions[1]) << "a mixed or partial file";
        }
    }
    // Both threads must have ended before the failures and the files are counted, or a temporary
    // file still in use could be counted too.
    first.join();
    second.join();
    EXPECT_EQ(failures, 0);
    const std::string result = dir.read("Config.ini");
    EXPECT_TRUE(result == versions[0] || result == versions[1]);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
}

TEST(Platform, ShippedFilesComeFromTheShareFolderBesideTheProgramElseTheSourceTree)
{
    test::TempDir dir;
    dir.write("usr/share/orvex/Tandrel.rtf", "{\\rtf1}");
    std::filesystem::create_directories(dir.path() + "usr/bin");
    std::filesystem::create_directories(dir.path() + "build/bin");
    const std::string sourceData = std::string(ORVEX_SOURCE_DIR) + "/data/";
    // From usr/bin the share folder is reached one level up. build/bin has no such neighbour, and
    // an empty program folder gives no starting point, so both fall back to the source tree.
    EXPECT_EQ(shippedFilesFolderFor(dir.path() + "usr/bin/"), dir.path() + "usr/share/orvex/");
    EXPECT_EQ(shippedFilesFolderFor(dir.path() + "build/bin/"), sourceData);
    EXPECT_EQ(shippedFilesFolderFor(""), sourceData);
    EXPECT_TRUE(fileExists(shippedFilesFolder() + "Language/English.xml"));
}

TEST(Platform, CopyMissingFilesKeepsWhatExists)
{
    test::TempDir dir;
    dir.write("from/Language/English.xml", "shipped");
    dir.write("from/EPGFormats/Default.xml", "shipped");
    dir.write("to/Orvex/Language/English.xml", "edited");
    // The target may lack whole subfolders: EPGFormats is created, while the edited English.xml is
    // kept.
    EXPECT_TRUE(copyMissingFiles(dir.path() + "from", dir.path() + "to/Orvex"));
    EXPECT_EQ(dir.read("to/Orvex/Language/English.xml"), "edited");
    EXPECT_EQ(dir.read("to/Orvex/EPGFormats/Default.xml"), "shipped");
    std::string error;
    // English.xml is a regular file, so no folder can be created below it and the copy must fail.
    EXPECT_FALSE(copyMissingFiles(dir.path() + "from", dir.path() + "to/Orvex/Language/English.xml/x", &error));
    EXPECT_FALSE(error.empty());
}

// Written through a link, the link stays and its target gets the content; mode and owner of the replaced file stay
// when asked. By default the link itself is replaced and the new file has the umask mode, while a plain file keeps
// its permission bits.
TEST(Platform, AtomicWriteThroughALinkKeepsModeAndOwner)
{
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        PartialFile::Options options;
        bool linkStays;
        mode_t mode; // of the written file
    };
    // The umask can only be read by setting it, so it is set to 0 and put back at once. With a
    // mask of 022 the expected mode is 0644.
    const mode_t umaskMode = [] {
        const mode_t mask = umask(0);
        umask(mask);
        return static_cast<mode_t>(0666 & ~mask);
    }();
    // The target has mode 0640. The second row shows that the mode can be carried over even though
    // the link itself is replaced.
    const Case cases[] = {
        {"defaults", {}, false, umaskMode},
        {"keep mode", {.followSymlink = false, .keepModeAndOwner = true}, false, 0640},
        {"through the link", {.followSymlink = true, .keepModeAndOwner = true}, true, 0640},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        fs::create_directories(dir.path() + "real");
        const std::string target = dir.write("real/channels.dat", "old");
        chmod(target.c_str(), 0640);
        const std::string link = dir.path() + "channels.dat";
        // The link text is relative to the folder of the link and not to the working folder, so
        // the writer has to resolve it from there.
        fs::create_symlink("real/channels.dat", link);
        std::string error;
        ASSERT_TRUE(writeFileAtomically(link, "new", c.options, &error)) << error;
        EXPECT_EQ(fs::is_symlink(link), c.linkStays);
        EXPECT_EQ(*readWholeFile(link), "new");
        // When the link is replaced, the file it pointed to must keep its old content.
        EXPECT_EQ(*readWholeFile(target), c.linkStays ? "new" : "old");
        struct stat written {};
        // stat follows links, so this reads the mode of the written file whether or not the link
        // is still there.
        ASSERT_EQ(stat(link.c_str(), &written), 0);
        EXPECT_EQ(written.st_mode & 07777, c.mode);
        EXPECT_EQ(std::distance(fs::directory_iterator(dir.path() + "real"), fs::directory_iterator()), 1)
            << "no temporary file left beside the target";
    }
    test::TempDir dir;
    // With the default options a plain file keeps its own mode, so a private 0600 file does not
    // become readable by others when it is rewritten.
    const std::string privateFile = dir.write("Config.ini", "old");
    chmod(privateFile.c_str(), 0600);
    ASSERT_TRUE(writeFileAtomically(privateFile, "new"));
    struct stat written {};
    ASSERT_EQ(stat(privateFile.c_str(), &written), 0);
    EXPECT_EQ(written.st_mode & 07777, 0600u);
}

// Root follows no link that someone else planted in a folder they do not own.
TEST(Platform, AtomicWriteFollowsNoLinkOfAnotherUser)
{
    // Only a privileged process may give a file to another user.
    if (geteuid() != 0)
        GTEST_SKIP() << "needs root to give the link away";
    test::TempDir dir;
    const std::string victim = dir.write("victim.txt", "keep");
    const std::string link = dir.path() + "channels.dat";
    std::filesystem::create_symlink(victim, link);
    // lchown changes the owner of the link itself, where chown would change the victim it points
    // to.
    ASSERT_EQ(lchown(link.c_str(), 4242, 4242), 0);
    std::string error;
    // The link is refused even though following was asked for, and it is not replaced either: link
    // and victim both stay as they were.
    EXPECT_FALSE(writeFileAtomically(link, "new", {.followSymlink = true, .keepModeAndOwner = true}, &error));
    EXPECT_EQ(*readWholeFile(victim), "keep");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
}

} // namespace
} // namespace orvex::platform
