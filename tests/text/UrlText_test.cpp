#include "text/UrlText.h"

#include <gtest/gtest.h>

namespace orvex::text {
namespace {

TEST(UrlText, PasswordsOfURLsAreHidden)
{
    const std::pair<const char*, const char*> cases[] = {
        {"http://user:pa55@guide.example/tv.xml", "http://user:***@guide.example/tv.xml"},
        {"http://user:p@ss:w@host:8080?x=1", "http://user:***@host:8080?x=1"},
        {"Downloading: guide.xml From: https://me:secret@h/g.xml and ftp://a:b@c",
         "Downloading: guide.xml From: https://me:***@h/g.xml and ftp://a:***@c"},
        {"http://user@host/path", "http://user@host/path"},
        {"http://host/path?user:pw@x", "http://host/path?user:pw@x"},
        {"no url: user:pw@host", "no url: user:pw@host"},
        {"http://", "http://"},
    };
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(hideUrlPasswords(text), shown) << text;
}

} // namespace
} // namespace orvex::text
