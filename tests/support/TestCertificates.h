#pragma once

#include "support/TempDir.h"

#include <cstdlib>
#include <string>

namespace orvex::test {

// The throw-away certificate authority and server certificates of this test program (see make-test-ca.sh), made
// once with openssl; the folder ends with "/", and is empty when they could not be made.
inline const std::string& TestCertificates()
{
    static TTempDir dir;
    static const bool made =
        std::system(("sh '" ORVEX_SOURCE_DIR "/tests/support/make-test-ca.sh' '" + dir.Path() + "'").c_str()) == 0;
    static const std::string path = made ? dir.Path() : std::string();
    return path;
}

} // namespace orvex::test
