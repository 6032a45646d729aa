#include "automation/Email.h"

#include "automation/EmailMessage.h"
#include "platform/Curl.h"
#include "platform/Platform.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>

namespace orvex {

namespace {

// The SASL mechanisms in the order of preference, as far as libcurl offers them (it has no CRAM-SHA1, SKEY, OTP
// or ANONYMOUS). libcurl picks among the allowed ones by its own order: EXTERNAL first when no password is given,
// then CRAM-MD5, and PLAIN before LOGIN (the two carry the same secret).
constexpr const char* SASLMechanisms = "AUTH=CRAM-MD5;AUTH=EXTERNAL;AUTH=LOGIN;AUTH=PLAIN";

struct TSlistDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

struct TUpload {
    const std::string* Data;
    std::size_t Pos = 0;
};

std::size_t ReadMessage(char* buffer, std::size_t size, std::size_t count, void* user)
{
    auto* upload = static_cast<TUpload*>(user);
    std::size_t n = std::min(size * count, upload->Data->size() - upload->Pos);
    std::memcpy(buffer, upload->Data->data() + upload->Pos, n);
    upload->Pos += n;
    return n;
}

// Keeps the server's last error reply (4xx/5xx) for the failure message. Only what the server sends is looked
// at, so the client's AUTH lines with the credentials never reach it.
int KeepServerReply(CURL*, curl_infotype type, char* data, std::size_t size, void* user)
{
    if (type != CURLINFO_HEADER_IN || size < 3 || (data[0] != '4' && data[0] != '5'))
        return 0;
    std::string line(data, size);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.pop_back();
    *static_cast<std::string*>(user) = line;
    return 0;
}

bool IsUsableHost(const std::string& host)
{
    return isPlainToken(host, "/@?#\\%<>\"'`{}|^;,");
}

// smtp[s]://host:port with an IPv6 literal in brackets; no user, password or path ever goes into it.
std::string ServerURL(const std::string& host, int port, bool implicitTLS)
{
    std::string bracketed = host;
    if (host.find(':') != std::string::npos && host.front() != '[')
        bracketed = "[" + host + "]";
    return std::string(implicitTLS ? "smtps://" : "smtp://") + bracketed + ":" + std::to_string(port);
}

std::string NewMessageId(const std::string& sender)
{
    std::random_device random;
    std::uniform_int_distribution<unsigned long long> dist;
    char id[40];
    std::snprintf(id, sizeof id, "%016llx%016llx", dist(random), dist(random));
    std::string domain = sender.substr(sender.find('@') + 1);
    if (sender.find('@') == std::string::npos || domain.empty())
        domain = "orvex.invalid";
    return "<" + std::string(id) + "@" + domain + ">";
}

void Check(CURLcode rc, const char* what)
{
    if (rc != CURLE_OK)
        throw ESMTPError(std::string("Cannot set ") + what + ": " + curl_easy_strerror(rc));
}

long WholeSeconds(std::chrono::milliseconds ms)
{
    return std::max<long>(1, static_cast<long>((ms.count() + 999) / 1000));
}

} // namespace

void TEmailData::Send() const
{
    if (!IsUsableHost(SMTPServer))
        throw ESMTPError("Invalid SMTP server name \"" + SMTPServer + "\"");
    if (SMTPPort < 1 || SMTPPort > 65535)
        throw ESMTPError("Invalid SMTP port " + std::to_string(SMTPPort));
    if (SSLConnection && (UseTLS < 0 || UseTLS > 3))
        throw ESMTPError("Invalid TLS mode " + std::to_string(UseTLS));
    if (!IsUsableAddress(SenderEmail))
        throw ESMTPError("Invalid sender E-mail address \"" + SenderEmail + "\"");
    std::vector<std::string> recipients = SplitRecipients(ToEmail);
    if (recipients.empty())
        throw ESMTPError("No recipient E-mail address");
    for (const std::string& to : recipients)
        if (!IsUsableAddress(to))
            throw ESMTPError("Invalid recipient E-mail address \"" + to + "\"");

    const std::string message =
        ComposeMessage(*this, platform::ComputerName(), std::time(nullptr), NewMessageId(SenderEmail));
    const bool implicitTLS = SSLConnection && UseTLS == 1;
    const std::string url = ServerURL(SMTPServer, SMTPPort, implicitTLS);
    const std::string from = "<" + SenderEmail + ">";

    const platform::TCurlHandle curl = platform::NewCurlHandle();
    if (!curl)
        throw ESMTPError("Cannot create the SMTP client");
    std::unique_ptr<curl_slist, TSlistDeleter> rcpt;
    for (const std::string& to : recipients) {
        curl_slist* next = curl_slist_append(rcpt.get(), ("<" + to + ">").c_str());
        if (!next)
            throw ESMTPError("Out of memory");
        rcpt.release();
        rcpt.reset(next);
    }

    CURL* h = curl.get();
    TUpload upload{&message};
    std::string serverReply;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    Check(curl_easy_setopt(h, CURLOPT_URL, url.c_str()), "the server");
    Check(curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "smtp,smtps"), "the protocols");
    Check(curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer), "the error buffer");
    Check(curl_easy_setopt(h, CURLOPT_MAIL_FROM, from.c_str()), "the sender");
    Check(curl_easy_setopt(h, CURLOPT_MAIL_RCPT, rcpt.get()), "the recipients");
    Check(curl_easy_setopt(h, CURLOPT_UPLOAD, 1L), "the upload");
    Check(curl_easy_setopt(h, CURLOPT_READFUNCTION, ReadMessage), "the reader");
    Check(curl_easy_setopt(h, CURLOPT_READDATA, &upload), "the reader");
    Check(curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(message.size())), "the size");
    Check(curl_easy_setopt(h, CURLOPT_VERBOSE, 1L), "the reply capture");
    Check(curl_easy_setopt(h, CURLOPT_DEBUGFUNCTION, KeepServerReply), "the reply capture");
    Check(curl_easy_setopt(h, CURLOPT_DEBUGDATA, &serverReply), "the reply capture");

    const platform::TCurlTimeouts timeouts{.ConnectMs = static_cast<long>(ConnectTimeout.count()),
                                           .StallSeconds = WholeSeconds(ReadTimeout)};
    Check(platform::SetCurlTimeouts(h, timeouts), "time-outs");
    Check(curl_easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, WholeSeconds(ReadTimeout)), "time-outs");

    // "STARTTLS when offered" still never sends a login in clear: with credentials it requires STARTTLS.
    const bool login = !SMTPUserName.empty() || !SMTPPassword.empty();
    long useSSL = CURLUSESSL_NONE;
    if (SSLConnection && UseTLS == 2)
        useSSL = CURLUSESSL_ALL;
    else if (SSLConnection && UseTLS == 3)
        useSSL = login ? CURLUSESSL_ALL : CURLUSESSL_TRY;
    Check(curl_easy_setopt(h, CURLOPT_USE_SSL, useSSL), "the TLS mode");
    Check(curl_easy_setopt(h, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2)), "the TLS version");
    Check(curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L), "certificate verification");
    Check(curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L), "host name verification");
    if (!CAFile.empty())
        Check(curl_easy_setopt(h, CURLOPT_CAINFO, CAFile.c_str()), "the certificate authorities");

    if (login) {
        Check(curl_easy_setopt(h, CURLOPT_USERNAME, SMTPUserName.c_str()), "the user name");
        Check(curl_easy_setopt(h, CURLOPT_PASSWORD, SMTPPassword.c_str()), "the password");
        Check(curl_easy_setopt(h, CURLOPT_LOGIN_OPTIONS, SASLMechanisms), "the SASL mechanisms");
    }

    CURLcode rc = curl_easy_perform(h);
    if (rc == CURLE_USE_SSL_FAILED && UseTLS == 3)
        throw ESMTPError("SMTP " + SMTPServer + ":" + std::to_string(SMTPPort) +
                         ": the server does not offer STARTTLS, so the login is not sent and the mail is not sent");
    if (rc != CURLE_OK) {
        std::string detail = errorBuffer[0] ? std::string(errorBuffer) : std::string(curl_easy_strerror(rc));
        if (!serverReply.empty())
            detail += " (server: " + serverReply + ")";
        throw ESMTPError("SMTP " + SMTPServer + ":" + std::to_string(SMTPPort) + ": " + detail);
    }
}

} // namespace orvex
