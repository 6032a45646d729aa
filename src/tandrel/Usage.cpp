/*
 * Answers the command lines that only ask for information. The caller gets the complete text to
 * print, or nullopt when the arguments ask for something else.
 */
#include "tandrel/Usage.h"

#include "core/Version.h"

namespace orvex::tandrel {

namespace {

// A raw string: its line breaks and indentation are printed exactly as they stand, so the columns
// have to be aligned here.
constexpr const char* kUsage =
    R"(Usage: tandrel                     show the documentation window (needs a display)
       tandrel <DVBViewer data folder> <Orvex data folder> [<pairings file>]
                                   synchronize DVBViewer's channels.dat with the pairings, and end
       tandrel --help | --version

Rewrites DVBViewer's channel list (channels.dat) so that channels paired in Orvex take their EPG only from the
imported data.

Arguments:
  <DVBViewer data folder>  the folder of channels.dat; it is backed up there first
  <Orvex data folder>      the folder of Pairings.xml, Tandrel.ini and the LOG Syncronizer.LOG
  <pairings file>          another pairings file; a name without "/" is taken from the Orvex data folder

Options:
  -h, --help               show this text and end
  --version                show the version and end

Errors are written to Syncronizer.LOG and shown in an error box (on standard error without a display).
The exit code is always 0.

See tandrel(1).
)";

} // namespace

std::optional<std::string> InformationRequest(const std::vector<std::string>& args)
{
    // front() is undefined on an empty vector, so this test must come first. Only the first
    // argument counts: "--help" after a folder is not treated as a request.
    if (args.empty())
        return std::nullopt;
    if (args.front() == "--help" || args.front() == "-h")
        return std::string(kUsage);
    if (args.front() == "--version")
        return std::string("tandrel (Orvex) ") + OrvexVersion + "\n";
    return std::nullopt;
}

} // namespace orvex::tandrel
