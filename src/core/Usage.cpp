/*
 * Answers command lines that only ask for information, with the help text or the version line.
 * InformationRequest returns the text instead of printing it, so output and exit are left to the
 * caller; an empty optional means the arguments ask for something else. The arguments are expected
 * without the program name, because the first element is compared directly.
 */
#include "core/Usage.h"

#include "core/Version.h"

namespace orvex {

namespace {

// A raw literal: its line breaks and leading spaces come out as written, so the columns have to be
// aligned here by hand. It ends in a line break, as the version text does.
constexpr const char* kUsage =
    R"(Usage: orvex                       start the window program (needs a display)
       orvex -x<RunMode> [-e<EndAction>] [-t<minutes>]
                                   run silently, without a window, and end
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
  -h, --help         show this text and end
  --version          show the version and end

A silent run writes what happened to Orvex.LOG in the data folder (and to standard error when that is a terminal
or the systemd journal); its exit code is always 0. An illegal command line only notes
"ERROR: Illegal Command Line Parameters" in the LOG.

Environment:
  ORVEX_COMMON_APPDATA      the data folder is $ORVEX_COMMON_APPDATA/Orvex/ when set
  XDG_DATA_HOME             otherwise $XDG_DATA_HOME/Orvex/ (default ~/.local/share/Orvex/)
  XDG_CONFIG_HOME           the per-user password key is $XDG_CONFIG_HOME/orvex/key (default ~/.config/orvex/key)
  ORVEX_LOGIND_BUS_ADDRESS  the D-Bus bus of systemd-logind for standby and hibernation (default the system bus)
  ORVEX_SMTP_CA_FILE        a certificate authority file for the e-mail server instead of the system's

See orvex(1) and orvex-setup-datafolder, which lays out a data folder.
)";

} // namespace

std::optional<std::string> InformationRequest(const std::vector<std::string>& args)
{
    // front() on an empty vector is undefined, so this test has to come first.
    if (args.empty())
        return std::nullopt;
    // Only the first argument counts: "--help -xGrab" gives the help, "-xGrab --help" gives no
    // text.
    if (args.front() == "--help" || args.front() == "-h")
        return std::string(kUsage);
    if (args.front() == "--version")
        return std::string("orvex ") + OrvexVersion + "\n";
    return std::nullopt;
}

} // namespace orvex
