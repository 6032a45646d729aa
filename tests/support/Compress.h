#pragma once

#include <string>

namespace orvex::test {

// Compressed fixtures made at test time: one gzip member, one xz stream.
std::string gzip(const std::string& data);
std::string xz(const std::string& data);

} // namespace orvex::test
