#pragma once

#include <optional>
#include <string>
#include <vector>

namespace orvex {

// The text orvex prints for a first argument of --help or -h (usage) or --version (one line), with its final
// line break; nullopt for every other command line, which then runs as before.
std::optional<std::string> informationRequest(const std::vector<std::string>& args);

} // namespace orvex
