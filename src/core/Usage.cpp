/*
 * Supplies the program's help and version texts and leaves it to text::informationRequest to
 * decide from the arguments whether one of them is wanted. The help is a single constant, and the
 * version line is put together on each call. Nothing in the code ties the wording to the argument
 * parser.
 */
#include "core/Usage.h"

#include "text/ProgramInformation.h"

#include "core/Version.h"

namespace orvex {

namespace {

// A raw string is printed exactly as typed, so indentation and line breaks count and a code
// comment placed inside would appear in the help. The text starts right after the opening
// parenthesis to avoid an empty first line, and the break before the closing one ends the output.
// It must not contain a closing parenthesis directly followed by a double quote, which would end
// the literal early. Options, exit codes and environment variables described here have to be
// edited by hand when their behaviour changes.
constexpr const char* kUsage =
    R"(Usage: orvex                       start the window program (needs a display)
       orvex -x<RunMode> [-e<EndAction>] [-t<minutes>]
                                   run silently, without a window, and end
       orvex --pair [--apply]      propose channel pairings as a table (no display needed)
       orvex --help | --version

Imports XMLTV TV guides into DVBViewer and its Recording Service.

Run modes:
  -xSetUp            the window program (the same as no arguments)
  -xGrabThenImport   run every job's grabber or download, then import the guides
  -xImport           import every job's XMLTV file
  -xGrab             run the grabbers and downloads only
  -xWakeUp           wait -t minutes, then carry out the end action

End actions of a silent run (default -eNone):
  -eNone             nothing
  -eStandby          put the computer into standby
  -eHibernate        hibernate the computer

Options:
  -t<minutes>        the wait of -xWakeUp, e.g. -t15
  --pair             read the channels of every job's XMLTV file and the channel list of the running
                     DVBViewer, as Channel Pairing does, and print the best-match proposals to standard output
                     as tab-separated text; changes nothing but the copies of downloaded channel maps
  --pair --apply     the same, and add every sure proposal of a channel without pairs to Pairings.xml
                     (existing pairs stay); standard error says how many pairs were added
  -h, --help         show this text and end
  --version          show the version and end

A silent run writes what happened to Orvex.LOG in the data folder (and to standard error when that is a terminal
or the systemd journal); its exit code is always 0. An illegal command line only notes
"ERROR: Illegal Command Line Parameters" in the LOG.

The table of --pair starts with the header line
  xmltv_id  xmltv_name  channel_name  epg_channel_id  confidence  sure  reason
(separated by tabs). Each line is one pair: a channel proposed with several services (its SD and HD versions)
gets one line per service; a channel with nothing to propose gets one line with empty channel_name and
epg_channel_id, confidence 0 and sure "no". epg_channel_id is written as in Pairings.xml, sure is "yes" or "no".
--pair exits with 0 when it ran, also with nothing to pair, 1 when it could not run (no data folder, no job
with an XMLTV file, DVBViewer not running, a guide that cannot be read), 2 for unknown arguments.

Environment:
  ORVEX_COMMON_APPDATA      the data folder is $ORVEX_COMMON_APPDATA/Orvex/ when set
  XDG_DATA_HOME             otherwise $XDG_DATA_HOME/Orvex/ (default ~/.local/share/Orvex/)
  XDG_CONFIG_HOME           the per-user password key is $XDG_CONFIG_HOME/orvex/key (default ~/.config/orvex/key)
  ORVEX_LOGIND_BUS_ADDRESS  the D-Bus bus of systemd-logind for standby and hibernation (default the system bus)
  ORVEX_SMTP_CA_FILE        a certificate authority file for the e-mail server instead of the system's

See orvex(1) and orvex-setup-datafolder, which lays out a data folder.
)";

} // namespace

std::optional<std::string> informationRequest(const std::vector<std::string>& args)
{
    // The text:: prefix is needed because the enclosing function has the same name and would be
    // found first. Making the left operand a std::string lets + join the parts even if
    // OrvexVersion is a plain character array.
    return text::informationRequest(args, kUsage, std::string("orvex ") + OrvexVersion);
}

} // namespace orvex
