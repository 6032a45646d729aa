#include "text/ProgramInformation.h"

namespace orvex::text {

std::optional<std::string> informationRequest(const std::vector<std::string>& args, std::string_view usage,
                                              std::string_view versionLine)
{
    if (args.empty())
        return std::nullopt;
    if (args.front() == "--help" || args.front() == "-h")
        return std::string(usage);
    if (args.front() == "--version")
        return std::string(versionLine) + "\n";
    return std::nullopt;
}

} // namespace orvex::text
