/*
 * Answers the command line's information requests: the usage text and the version line are handed
 * to the shared helper in text, which decides from the arguments whether one of them is wanted.
 * The version comes from a single constant, so the printed line and other callers of
 * tandrelVersion agree.
 */
#include "tandrel/Usage.h"

#include "core/Version.h"
#include "text/ProgramInformation.h"

namespace orvex::tandrel {

namespace {

// A raw string literal: its line breaks and leading spaces are printed as they stand, so the
// columns have to be aligned here in the source. It ends with a line break of its own.
constexpr const char* kUsage =
    R"(Usage: tandrel                     show the documentation window (needs a display)
       tandrel <DVBViewer data folder> <Orvex data folder> <pairings file>
                                   synchronize: paired channels take their EPG from the import only
       tandrel <DVBViewer data folder> <Orvex data folder>
                                   reset: EVERY channel gets the default EPG flags (pairings are not read)
       tandrel --help | --version

Rewrites DVBViewer's channel list (channels.dat) so that channels paired in Orvex take their EPG only from the
imported data. channels.dat is backed up first, in both forms.

Arguments:
  <DVBViewer data folder>  the folder of channels.dat
  <Orvex data folder>      the folder of Pairings.xml, Tandrel.ini and the LOG Syncronizer.LOG
  <pairings file>          the pairings to apply, normally Pairings.xml; a name without "/" is taken from the
                           Orvex data folder. Without it, nothing is paired: every channel is set back to the
                           default EPG flags, the paired ones included; the same when the file does
                           not exist.

Options:
  -h, --help               show this text and end
  --version                show the version and end

Errors are written to Syncronizer.LOG and shown in an error box (on standard error without a display).
The exit code is always 0.

See tandrel(1).
)";

} // namespace

std::optional<std::string> informationRequest(const std::vector<std::string>& args)
{
    // Both texts are passed on each call; an empty optional means that the arguments ask for
    // neither.
    return text::informationRequest(args, kUsage, "tandrel (Orvex) " + tandrelVersion());
}

std::string tandrelVersion()
{
    return OrvexVersion;
}

} // namespace orvex::tandrel
