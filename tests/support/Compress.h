#pragma once

#include <string>

namespace orvex::test {

// Compressed fixtures made at test time: one gzip member, one xz stream.
std::string Gzip(const std::string& data);
std::string Xz(const std::string& data);

} // namespace orvex::test
