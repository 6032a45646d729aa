#include "platform/PasswordProtection.h"

#include "text/Base64.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

namespace orvex::platform {

namespace {

constexpr std::string_view kMark = "ORVEXPROT1:";
constexpr size_t kKeySize = 32;
constexpr size_t kIvSize = 12;
constexpr size_t kTagSize = 16;
using TKey = std::array<unsigned char, kKeySize>;

std::string KeyFolder()
{
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config)
        return std::string(config) + "/orvex/";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.config/orvex/";
    return "/tmp/orvex-" + std::to_string(getuid()) + "/";
}

bool ReadKey(const std::string& fileName, TKey& key)
{
    const int fd = open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const ssize_t n = read(fd, key.data(), key.size());
    close(fd);
    return n == static_cast<ssize_t>(key.size());
}

// The per-user key: created once with mode 0600; a key that cannot be stored is not used.
bool LoadOrCreateKey(TKey& key)
{
    const std::string folder = KeyFolder();
    const std::string fileName = folder + "key";
    if (ReadKey(fileName, key))
        return true;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    chmod(folder.c_str(), 0700);
    if (RAND_bytes(key.data(), static_cast<int>(key.size())) != 1)
        return false;
    const int fd = open(fileName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno == EEXIST && ReadKey(fileName, key); // another process created it first
    const bool ok = write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size());
    close(fd);
    return ok;
}

using TCipherCtx = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

} // namespace

bool IsProtectedPassword(const std::string& storedText)
{
    return storedText.starts_with(kMark);
}

std::string ProtectPassword(const std::string& clearText)
{
    TKey key;
    if (clearText.empty() || !LoadOrCreateKey(key))
        return {};
    std::string blob(kIvSize + clearText.size() + kTagSize, '\0');
    auto* iv = reinterpret_cast<unsigned char*>(blob.data());
    unsigned char* cipher = iv + kIvSize;
    unsigned char* tag = cipher + clearText.size();
    if (RAND_bytes(iv, kIvSize) != 1)
        return {};
    TCipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    int len = 0;
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), iv) != 1 ||
        EVP_EncryptUpdate(ctx.get(), cipher, &len, reinterpret_cast<const unsigned char*>(clearText.data()),
                          static_cast<int>(clearText.size())) != 1 ||
        EVP_EncryptFinal_ex(ctx.get(), cipher + len, &len) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, tag) != 1)
        return {};
    return std::string(kMark) + text::Base64Encode(blob);
}

std::string UnprotectPassword(const std::string& storedText)
{
    if (!IsProtectedPassword(storedText))
        return storedText;
    std::optional<std::string> blob = text::Base64Decode(std::string_view(storedText).substr(kMark.size()));
    TKey key;
    if (!blob || blob->size() < kIvSize + kTagSize || !ReadKey(KeyFolder() + "key", key))
        return {};
    const size_t cipherSize = blob->size() - kIvSize - kTagSize;
    auto* iv = reinterpret_cast<unsigned char*>(blob->data());
    unsigned char* cipher = iv + kIvSize;
    unsigned char* tag = cipher + cipherSize;
    std::string clear(cipherSize, '\0');
    auto* out = reinterpret_cast<unsigned char*>(clear.data());
    TCipherCtx ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    int len = 0;
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), iv) != 1 ||
        EVP_DecryptUpdate(ctx.get(), out, &len, cipher, static_cast<int>(cipherSize)) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), out + len, &len) != 1)
        return {};
    return clear;
}

} // namespace orvex::platform
