#include "recordingservice/RecordingService.h"
#include "recordingservice/RecordingServiceOptions.h"
#include "recordingservice/RecordingServiceSettings.h"

#include <gtest/gtest.h>

namespace orvex {
namespace {

TEST(recordingServiceBaseURL, UserInformationOnlyAsConfigured)
{
    struct Case {
        std::string user, password, expected;
    };
    const Case cases[] = {
        {"admin", "secret", "http://admin:secret@10.0.0.5:8089/"},
        {"admin", "", "http://admin@10.0.0.5:8089/"},
        {"", "secret", "http://10.0.0.5:8089/"},
        {"", "", "http://10.0.0.5:8089/"},
        // Characters that would change the URL's meaning reach the server as part of the credentials.
        {"a b", "p@ss:w/rd%?#", "http://a%20b:p%40ss%3Aw%2Frd%25%3F%23@10.0.0.5:8089/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(recordingServiceBaseURL(c.user, c.password, "10.0.0.5", "8089"), c.expected) << c.user;
}

TEST(RecordingServiceVersion, ReadsTheNumberAfterTheFirstMarker)
{
    struct Case {
        std::string answer;
        std::optional<std::uint32_t> expected;
    };
    const Case cases[] = {
        {"<?xml?><version iver=\"18744064\">DVBViewer Recording Service 1.30.3.0</version>", 18744064u},
        {"<version iver=\"1\"><version iver=\"2\">", 1u},
        {"<version iver=\"4294967295\">", 4294967295u},
        {"<version iver=\"4294967296\">", std::nullopt},
        {"<version iver=\"-5\">", std::nullopt},
        {"<version iver=\"12a\">", std::nullopt},
        {"<version iver=\"\">", std::nullopt},
        {"<version iver=\"123", std::nullopt},
        {"<version iver='18744064'>", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseRecordingServiceVersion(c.answer), c.expected) << c.answer;
}

TEST(RecordingServiceVersion, Status2OnlyAbove1_30_1_0)
{
    EXPECT_EQ(recordingServiceStatusPage(18744064), "api/status2.html"); // 1.30.3.0
    EXPECT_EQ(recordingServiceStatusPage(18743553), "api/status2.html"); // 1.30.1.1
    EXPECT_EQ(recordingServiceStatusPage(18743552), "api/status.html");  // 1.30.1.0
    EXPECT_EQ(recordingServiceStatusPage(0), "api/status.html");
    EXPECT_EQ(recordingServiceStatusPage(0xFF000000u), "api/status2.html"); // compared unsigned
}

TEST(RecordingServicePostBody, IsTheMultipartLayoutByteForByte)
{
    const std::string boundary = "-----------------------------7cf87224d2020a";
    EXPECT_EQ(epgImportContentType(), "Content-type: multipart/form-data; boundary=" + boundary);
    const std::string data = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><epg></epg>";
    EXPECT_EQ(epgImportBody(data), "--" + boundary + "\r\n" +
                                       "Content-Disposition: form-data; name=\"xml\"; filename=\"epg.xml\"\r\n" +
                                       "Content-Type: text/xml\r\n\r\n" + data + "--" + boundary + "--\r\n");
}

TEST(RecordingServiceClients, SplitAtEveryCommaWithoutTrimming)
{
    EXPECT_EQ(splitClients(""), std::vector<std::string>{});
    EXPECT_EQ(splitClients("PC1,PC2"), (std::vector<std::string>{"PC1", "PC2"}));
    EXPECT_EQ(splitClients(" PC1,,PC2 ,"), (std::vector<std::string>{" PC1", "", "PC2 ", ""}));
}

TEST(RecordingServiceClients, NameGoesIntoTheURLAsWrittenUnlessAURLCannotCarryIt)
{
    EXPECT_EQ(clientForURL("Wohnzimmer-PC_2.local"), "Wohnzimmer-PC_2.local");
    EXPECT_EQ(clientForURL("Living Room"), "Living%20Room");
    EXPECT_EQ(clientForURL("a&cmd=x#y%+"), "a%26cmd=x%23y%25%2B");
    EXPECT_EQ(clientForURL("K\xC3\xBC"
                           "che"),
              "K%C3%BCche");
}

TEST(RecordingServiceOptionsWindow, TestConnectionTakesTheProductText)
{
    const auto ok = connectionTestFromAnswer(
        "<?xml?><version iver=\"1\">DVBViewer Recording Service 1.30.3.0 (beta)</version></x></version>");
    EXPECT_TRUE(ok.success);
    EXPECT_EQ(ok.text, "Succes!\n\rDVBViewer Recording Service 1.30.3.0 (beta)");
    EXPECT_EQ(connectionTestFromAnswer("DVBViewer Recording Service 2").text,
              "Succes!\n\rDVBViewer Recording Service 2");
    const auto bad = connectionTestFromAnswer("<html>Some other server</html>");
    EXPECT_FALSE(bad.success);
    EXPECT_EQ(bad.text, "Error connecting!");
    EXPECT_EQ(connectionTestFromAnswer("").text, "Error connecting!");
}

// The one rule the options window's Detect Clients follows: every enclosed text, empty ones included, joined in
// answer order, so that the stored list splits back into the same pieces.
TEST(RecordingServiceOptionsWindow, DetectClientsJoinsTheTargetsInOrder)
{
    const struct {
        const char* answer;
        const char* clients;
    } cases[] = {
        {"<targets><target>PC2</target><target>Living Room</target></targets>", "PC2,Living Room"},
        {"<targets><target></target><target>B</target>", ",B"},
        {"<target>A</target><target></target>", "A,"},
        {"<targets></targets>", ""},
        {"", ""},
        {"<target>A</target><target>unclosed", "A"},
        {"<target> spaced </target>", " spaced "},
        {"<target>A<target>B</target>", "A<target>B"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(clientsFromAnswer(c.answer), c.clients) << c.answer;
}

} // namespace
} // namespace orvex
