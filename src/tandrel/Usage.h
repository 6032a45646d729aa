#pragma once

#include <optional>
#include <string>
#include <vector>

namespace orvex::tandrel {

// The text tandrel prints for a first argument of --help or -h (usage) or --version (one line), with its final
// line break; nullopt for every other command line, which then runs as before.
std::optional<std::string> informationRequest(const std::vector<std::string>& args);

// The version of this build ("0.6.2.2"), the same for tandrel, its window and Orvex.
std::string tandrelVersion();

} // namespace orvex::tandrel
