#pragma once

#include "support/TempDir.h"

#include <cstdlib>
#include <string>

namespace orvex::test {

// The throw-away certificate authority and server certificates of this test program (see make-test-ca.sh), made
// once with openssl; the folder ends with "/", and is empty when they could not be made.
inline const std::string& testCertificates()
{
    static TempDir dir;
    static const bool kMade =
        std::system(("sh '" ORVEX_SOURCE_DIR "/tests/support/make-test-ca.sh' '" + dir.path() + "'").c_str()) == 0;
    static const std::string kPath = kMade ? dir.path() : std::string();
    return kPath;
}

} // namespace orvex::test
