/*
 * Sends one mail over SMTP with libcurl. EmailData::send checks the settings first and throws on a
 * bad one before anything is connected, then composes the whole message in memory and lets
 * readMessage feed it to libcurl in chunks. During the transfer keepServerReply stores the
 * server's last refusal, which send adds to the text of its ESMTPError. Options are set through
 * check, so one that libcurl refuses stops the mail instead of being silently ignored.
 */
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
constexpr const char* kSASLMechanisms = "AUTH=CRAM-MD5;AUTH=EXTERNAL;AUTH=LOGIN;AUTH=PLAIN";

struct SlistDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

// Reading position in a message that the struct does not own; the string must stay unchanged and
// alive for the whole transfer.
struct Upload {
    const std::string* data;
    std::size_t pos = 0;
};

// Hands libcurl the next chunk. Once pos has reached the end, n is 0, which libcurl takes as the
// end of the upload. The bytes go out unchanged here, since libcurl itself escapes lines that
// begin with a dot.
std::size_t readMessage(char* buffer, std::size_t size, std::size_t count, void* user)
{
    auto* upload = static_cast<Upload*>(user);
    std::size_t n = std::min(size * count, upload->data->size() - upload->pos);
    std::memcpy(buffer, upload->data->data() + upload->pos, n);
    upload->pos += n;
    return n;
}

// Keeps the server's last error reply (4xx/5xx) for the failure message. Only what the server sends is looked
// at, so the client's AUTH lines with the credentials never reach it.
int keepServerReply(CURL*, curl_infotype type, char* data, std::size_t size, void* user)
{
    // An SMTP reply begins with a three-digit code, and a first digit of 4 or 5 marks a temporary
    // or permanent failure. Other replies leave the stored text alone, so a later success does not
    // erase an earlier refusal.
    if (type != CURLINFO_HEADER_IN || size < 3 || (data[0] != '4' && data[0] != '5'))
        return 0;
    // The data has no terminating zero, so the length must be passed along.
    std::string line(data, size);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.pop_back();
    *static_cast<std::string*>(user) = line;
    return 0;
}

bool isUsableHost(const std::string& host)
{
    // Colon and square brackets are missing from this list because IPv6 literals need them. The
    // listed characters could change how the URL is split: with "@", for example, the part before
    // it would become a user name.
    return isPlainToken(host, "/@?#\\%<>\"'`{}|^;,");
}

// smtp[s]://host:port with an IPv6 literal in brackets; no user, password or path ever goes into it.
std::string serverURL(const std::string& host, int port, bool implicitTLS)
{
    std::string bracketed = host;
    if (host.find(':') != std::string::npos && host.front() != '[')
        bracketed = "[" + host + "]";
    return std::string(implicitTLS ? "smtps://" : "smtp://") + bracketed + ":" + std::to_string(port);
}

std::string newMessageId(const std::string& sender)
{
    std::random_device random;
    std::uniform_int_distribution<unsigned long long> dist;
    char id[40];
    std::snprintf(id, sizeof id, "%016llx%016llx", dist(random), dist(random));
    // Without an "@", npos + 1 wraps to 0 and substr returns the whole sender. The test below then
    // replaces it with the fallback domain, as it does when nothing follows the "@".
    std::string domain = sender.substr(sender.find('@') + 1);
    if (sender.find('@') == std::string::npos || domain.empty())
        domain = "orvex.invalid";
    return "<" + std::string(id) + "@" + domain + ">";
}

void check(CURLcode rc, const char* what)
{
    if (rc != CURLE_OK)
        throw ESMTPError(std::string("Cannot set ") + what + ": " + curl_easy_strerror(rc));
}

// Rounds up and never returns less than 1, so a short time-out cannot turn into 0, which would no
// longer state a limit: 1500 ms gives 2 s, and 0 ms gives 1 s.
long wholeSeconds(std::chrono::milliseconds ms)
{
    return std::max<long>(1, static_cast<long>((ms.count() + 999) / 1000));
}

} // namespace

void EmailData::send() const
{
    if (!isUsableHost(m_smtpServer))
        throw ESMTPError("Invalid SMTP server name \"" + m_smtpServer + "\"");
    if (m_smtpPort < 1 || m_smtpPort > 65535)
        throw ESMTPError("Invalid SMTP port " + std::to_string(m_smtpPort));
    // The mode is checked only with m_sslConnection on, because a plain connection does not use
    // it.
    if (m_sslConnection && (m_useTLS < 0 || m_useTLS > 3))
        throw ESMTPError("Invalid TLS mode " + std::to_string(m_useTLS));
    if (!isUsableAddress(m_senderEmail))
        throw ESMTPError("Invalid sender E-mail address \"" + m_senderEmail + "\"");
    std::vector<std::string> recipients = splitRecipients(m_toEmail);
    if (recipients.empty())
        throw ESMTPError("No recipient E-mail address");
    for (const std::string& to : recipients)
        if (!isUsableAddress(to))
            throw ESMTPError("Invalid recipient E-mail address \"" + to + "\"");

    const std::string message =
        composeMessage(*this, platform::computerName(), std::time(nullptr), newMessageId(m_senderEmail));
    // Mode 1 speaks TLS from the first byte, which the smtps scheme selects. That is why useSSL,
    // which controls STARTTLS, stays at CURLUSESSL_NONE for this mode further down.
    const bool implicitTLS = m_sslConnection && m_useTLS == 1;
    const std::string url = serverURL(m_smtpServer, m_smtpPort, implicitTLS);
    const std::string from = "<" + m_senderEmail + ">";

    const platform::CurlHandle curl = platform::newCurlHandle();
    if (!curl)
        throw ESMTPError("Cannot create the SMTP client");
    std::unique_ptr<curl_slist, SlistDeleter> rcpt;
    for (const std::string& to : recipients) {
        curl_slist* next = curl_slist_append(rcpt.get(), ("<" + to + ">").c_str());
        if (!next)
            throw ESMTPError("Out of memory");
        // curl_slist_append returns the head of the same list, so the old pointer must be released
        // before reset; otherwise reset would free the list just extended. If the append fails,
        // rcpt still owns the earlier entries and frees them.
        rcpt.release();
        rcpt.reset(next);
    }

    CURL* h = curl.get();
    Upload upload{&message};
    std::string serverReply;
    // Zeroed so that an empty first character tells, after a failure, that libcurl wrote no text
    // of its own.
    char errorBuffer[CURL_ERROR_SIZE] = {};

    check(curl_easy_setopt(h, CURLOPT_URL, url.c_str()), "the server");
    check(curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "smtp,smtps"), "the protocols");
    check(curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorBuffer), "the error buffer");
    check(curl_easy_setopt(h, CURLOPT_MAIL_FROM, from.c_str()), "the sender");
    check(curl_easy_setopt(h, CURLOPT_MAIL_RCPT, rcpt.get()), "the recipients");
    check(curl_easy_setopt(h, CURLOPT_UPLOAD, 1L), "the upload");
    check(curl_easy_setopt(h, CURLOPT_READFUNCTION, readMessage), "the reader");
    check(curl_easy_setopt(h, CURLOPT_READDATA, &upload), "the reader");
    check(curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(message.size())), "the size");
    // libcurl calls the debug function only in verbose mode. With the function set, the trace goes
    // there instead of to stderr.
    check(curl_easy_setopt(h, CURLOPT_VERBOSE, 1L), "the reply capture");
    check(curl_easy_setopt(h, CURLOPT_DEBUGFUNCTION, keepServerReply), "the reply capture");
    check(curl_easy_setopt(h, CURLOPT_DEBUGDATA, &serverReply), "the reply capture");

    const platform::CurlTimeouts timeouts{.connectMs = static_cast<long>(m_connectTimeout.count()),
                                          .stallSeconds = wholeSeconds(m_readTimeout)};
    check(platform::setCurlTimeouts(h, timeouts), "time-outs");
    check(curl_easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, wholeSeconds(m_readTimeout)), "time-outs");

    // "STARTTLS when offered" still never sends a login in clear: with credentials it requires STARTTLS.
    const bool login = !m_smtpUserName.empty() || !m_smtpPassword.empty();
    // CURLUSESSL_TRY carries on without encryption when STARTTLS is not offered, so mode 3 uses it
    // only when there are no credentials. With a user name or a password, mode 3 behaves like mode
    // 2.
    long useSSL = CURLUSESSL_NONE;
    if (m_sslConnection && m_useTLS == 2)
        useSSL = CURLUSESSL_ALL;
    else if (m_sslConnection && m_useTLS == 3)
        useSSL = login ? CURLUSESSL_ALL : CURLUSESSL_TRY;
    check(curl_easy_setopt(h, CURLOPT_USE_SSL, useSSL), "the TLS mode");
    check(curl_easy_setopt(h, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2)), "the TLS version");
    check(curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L), "certificate verification");
    check(curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L), "host name verification");
    if (!m_caFile.empty())
        check(curl_easy_setopt(h, CURLOPT_CAINFO, m_caFile.c_str()), "the certificate authorities");

    if (login) {
        check(curl_easy_setopt(h, CURLOPT_USERNAME, m_smtpUserName.c_str()), "the user name");
        check(curl_easy_setopt(h, CURLOPT_PASSWORD, m_smtpPassword.c_str()), "the password");
        check(curl_easy_setopt(h, CURLOPT_LOGIN_OPTIONS, kSASLMechanisms), "the SASL mechanisms");
    }

    CURLcode rc = curl_easy_perform(h);
    // In mode 3 this error comes from CURLUSESSL_ALL, which is chosen there only when a login is
    // set, so the text can speak of the login. Mode 2 gets the general message below.
    if (rc == CURLE_USE_SSL_FAILED && m_useTLS == 3)
        throw ESMTPError("SMTP " + m_smtpServer + ":" + std::to_string(m_smtpPort) +
                         ": the server does not offer STARTTLS, so the login is not sent and the mail is not sent");
    if (rc != CURLE_OK) {
        std::string detail = errorBuffer[0] ? std::string(errorBuffer) : std::string(curl_easy_strerror(rc));
        if (!serverReply.empty())
            detail += " (server: " + serverReply + ")";
        throw ESMTPError("SMTP " + m_smtpServer + ":" + std::to_string(m_smtpPort) + ": " + detail);
    }
}

} // namespace orvex
