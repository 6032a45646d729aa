/*
 * Encrypts passwords for storage with AES-256-GCM under a random key kept in a file of the user,
 * and decrypts them again. protectPassword loads the key, creating it on first use, and returns a
 * mark followed by the Base64 form of IV, ciphertext and tag. unprotectPassword takes that layout
 * apart and returns text without the mark unchanged. It never creates a key, since a new one could
 * not open old text.
 */
#include "platform/PasswordProtection.h"

#include "text/Base64.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>

namespace orvex::platform {

namespace {

// Stored text is recognised by this mark alone; with another value, passwords stored earlier would
// be returned still encrypted, as if they were clear text.
constexpr std::string_view kMark = "ORVEXPROT1:";
// AES-256 takes a 32-byte key, and 12 bytes is the IV length that EVP assumes for GCM unless told
// otherwise. Stored texts depend on these sizes, so changing one makes them unreadable.
constexpr size_t kKeySize = 32;
constexpr size_t kIvSize = 12;
constexpr size_t kTagSize = 16;
using Key = std::array<unsigned char, kKeySize>;

// An empty variable counts as unset. The folder follows the environment, so a program run with
// another XDG_CONFIG_HOME or HOME looks for another key.
std::string keyFolder()
{
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config) {
        std::string folder = config;
        while (folder.size() > 1 && folder.ends_with('/'))
            folder.pop_back();
        return folder + "/orvex/";
    }
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.config/orvex/";
    return "/tmp/orvex-" + std::to_string(getuid()) + "/";
}

bool fail(std::string* error, const std::string& text)
{
    if (error)
        *error = text;
    return false;
}

// Only Missing may lead to a new key. Replacing a key that is merely Unusable would lose every
// password encrypted with it.
enum class KeyRead { Ok, Missing, Unusable };

// Reads the key without following a symbolic link; only a private regular file of the user with exactly the key's
// length is used.
KeyRead readKey(const std::string& fileName, Key& key, std::string* error)
{
    const int fd = open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        const int err = errno;
        if (err == ENOENT)
            return KeyRead::Missing;
        fail(error, "the key file " + fileName + " cannot be read: " + std::strerror(err));
        return KeyRead::Unusable;
    }
    struct stat st {};
    std::string problem;
    // The checks use the open descriptor, not the name, so they describe the very file that is
    // read below.
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        problem = "the key file " + fileName + " is not a regular file";
    else if (st.st_uid != geteuid())
        problem = "the key file " + fileName + " belongs to another user";
    else if ((st.st_mode & 077) != 0) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%03o", static_cast<unsigned>(st.st_mode & 0777));
        problem = "the key file " + fileName + " is readable by other users (mode " + mode +
                  "); it is not used until only its owner can read it (chmod 600)";
    } else {
        // Room for one byte more than a key makes a longer file show: 32 bytes end with total 32,
        // while a file of 40 stops at 33 and is refused.
        std::array<unsigned char, kKeySize + 1> buffer{};
        std::size_t total = 0;
        while (total < buffer.size()) {
            const ssize_t n = read(fd, buffer.data() + total, buffer.size() - total);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            total += static_cast<std::size_t>(n);
        }
        if (total != kKeySize)
            problem = "the key file " + fileName + " has " + std::to_string(total) + " bytes instead of " +
                      std::to_string(kKeySize);
        else
            std::copy_n(buffer.begin(), kKeySize, key.begin());
    }
    close(fd);
    if (!problem.empty()) {
        fail(error, problem);
        return KeyRead::Unusable;
    }
    return KeyRead::Ok;
}

// Writes a new key under an exclusive temporary name, syncs it and moves it into place without replacing a key
// that another process stored meanwhile (that one is then used).
bool createKey(const std::string& folder, const std::string& fileName, Key& key, std::string* error)
{
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // Errors of these two steps are not reported here; if the folder is absent, opening the
    // temporary file fails and gives the message.
    chmod(folder.c_str(), 0700);
    if (RAND_bytes(key.data(), static_cast<int>(key.size())) != 1)
        return fail(error, "no random numbers for a new key");
    const std::string temp = fileName + ".tmp-" + std::to_string(getpid());
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return fail(error, "the key file " + temp + " cannot be created: " + std::strerror(errno));
    // Synced before the move, so that a crash does not leave the final name on an incomplete key.
    // A short write counts as a failure.
    const bool written = write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size()) && fsync(fd) == 0;
    const int writeErr = errno;
    close(fd);
    if (!written) {
        unlink(temp.c_str());
        return fail(error, "the key file " + temp + " cannot be written: " + std::strerror(writeErr));
    }
    // A plain rename would replace a key stored by another process in the meantime, and text
    // already encrypted with that key could no longer be opened.
    const int moved = renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, fileName.c_str(), RENAME_NOREPLACE);
    const int moveErr = errno;
    // After a successful move the temporary name is gone and this does nothing; errno was saved
    // first because unlink may change it.
    unlink(temp.c_str());
    if (moved != 0) {
        if (moveErr == EEXIST)
            return readKey(fileName, key, error) == KeyRead::Ok;
        return fail(error, "the key file " + fileName + " cannot be stored: " + std::strerror(moveErr));
    }
    if (const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return true;
}

bool loadOrCreateKey(Key& key, std::string* error)
{
    const std::string folder = keyFolder();
    const std::string fileName = folder + "key";
    switch (readKey(fileName, key, error)) {
    case KeyRead::Ok: return true;
    case KeyRead::Unusable: return false;
    case KeyRead::Missing: break;
    }
    return createKey(folder, fileName, key, error);
}

using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

} // namespace

bool isProtectedPassword(const std::string& storedText)
{
    return storedText.starts_with(kMark);
}

std::optional<std::string> protectPassword(const std::string& clearText, std::string* error)
{
    // An empty password needs no key and gets no mark; unprotectPassword hands it back as it is.
    if (clearText.empty())
        return std::string();
    Key key;
    if (!loadOrCreateKey(key, error))
        return std::nullopt;
    // GCM does not pad, so the ciphertext is as long as the clear text: a password of 8 bytes
    // gives 12 + 8 + 16 = 36 bytes.
    std::string blob(kIvSize + clearText.size() + kTagSize, '\0');
    auto* iv = reinterpret_cast<unsigned char*>(blob.data());
    unsigned char* cipher = iv + kIvSize;
    unsigned char* tag = cipher + clearText.size();
    // Each call needs a fresh IV, because GCM loses its protection when one repeats under the same
    // key. The same password therefore gives different text each time.
    if (RAND_bytes(iv, kIvSize) != 1) {
        fail(error, "no random numbers for the encryption");
        return std::nullopt;
    }
    CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    int len = 0;
    // The tag can be fetched only after EVP_EncryptFinal_ex, so the order of these calls is fixed.
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), iv) != 1 ||
        EVP_EncryptUpdate(ctx.get(), cipher, &len, reinterpret_cast<const unsigned char*>(clearText.data()),
                          static_cast<int>(clearText.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), cipher + len, &len) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, tag) != 1) {
        fail(error, "the encryption failed");
        return std::nullopt;
    }
    return std::string(kMark) + text::base64Encode(blob);
}

std::optional<std::string> unprotectPassword(const std::string& storedText, std::string* error)
{
    if (!isProtectedPassword(storedText))
        return storedText;
    std::optional<std::string> blob = text::base64Decode(std::string_view(storedText).substr(kMark.size()));
    // At least 28 bytes are needed; with fewer, the unsigned subtraction for cipherSize would wrap
    // around to a huge value.
    if (!blob || blob->size() < kIvSize + kTagSize) {
        fail(error, "the stored text is malformed");
        return std::nullopt;
    }
    Key key;
    const std::string keyFile = keyFolder() + "key";
    switch (readKey(keyFile, key, error)) {
    case KeyRead::Ok: break;
    case KeyRead::Missing: fail(error, "the key file " + keyFile + " is missing"); return std::nullopt;
    case KeyRead::Unusable: return std::nullopt;
    }
    const size_t cipherSize = blob->size() - kIvSize - kTagSize;
    auto* iv = reinterpret_cast<unsigned char*>(blob->data());
    unsigned char* cipher = iv + kIvSize;
    unsigned char* tag = cipher + cipherSize;
    std::string clear(cipherSize, '\0');
    auto* out = reinterpret_cast<unsigned char*>(clear.data());
    CipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    int len = 0;
    // The expected tag has to be set before EVP_DecryptFinal_ex, which compares it. Until that
    // succeeds the bytes in clear are unverified, so they are returned only afterwards.
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), iv) != 1 ||
        EVP_DecryptUpdate(ctx.get(), out, &len, cipher, static_cast<int>(cipherSize)) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), out + len, &len) != 1) {
        // A different key and altered text both end here, as either makes the tag check fail.
        fail(error, "it does not decrypt with the key file " + keyFile);
        return std::nullopt;
    }
    return clear;
}

} // namespace orvex::platform
