#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvex::text {

// What a program prints for a first argument of --help or -h (usage) or --version (versionLine and a line break);
// nullopt for every other command line, which then runs as before. usage ends with its own line break.
std::optional<std::string> informationRequest(const std::vector<std::string>& args, std::string_view usage,
                                              std::string_view versionLine);

} // namespace orvex::text
