/*
 * Turns the command line into an Options value and holds the help text that describes it.
 * parseOptions goes through the arguments once and stops at the first bad one with a message in
 * error. Only after the last argument does it settle the data folder, from --data or else from the
 * environment, and bring it into the absolute form with a closing slash that code appending file
 * names relies on. The option names, the mode words and the order of the environment variables are
 * repeated in the help text, so a change to one needs the other.
 */
#include "StandinOptions.h"

#include <cstdlib>
#include <filesystem>

namespace standin {

namespace {

// Tries the variables from the most specific to the most general. The first is used as it stands,
// while the other two are base folders that get a subfolder: XDG_DATA_HOME=/x gives
// /x/dvbviewer-standin. A variable set to an empty text counts as unset for the first two.
std::string defaultDataFolder()
{
    if (const char* env = std::getenv("DVBVIEWER_STANDIN_DATA"); env && *env)
        return env;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/dvbviewer-standin";
    const char* home = std::getenv("HOME");
    // Without HOME the path starts at ".", which asFolder then resolves against the working
    // directory.
    return std::string(home ? home : ".") + "/.local/share/dvbviewer-standin";
}

// Resolves a relative path against the working directory and removes "." and ".." by text alone,
// without following symbolic links. In /home/u, "data/../epg" becomes "/home/u/epg/".
std::string asFolder(const std::string& path)
{
    std::string folder = std::filesystem::absolute(path).lexically_normal().string();
    // A path given with a closing slash keeps it through normalisation, so one is added only where
    // it is lacking.
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

} // namespace

// Gives the same words that --osd-answer accepts, so a new mode needs a case here and a branch in
// parseOptions.
const char* osdAnswerName(OSDAnswer answer)
{
    switch (answer) {
    case OSDAnswer::AfterTimeout: return "timeout";
    case OSDAnswer::AtOnce: return "now";
    case OSDAnswer::ButtonPressed: return "button";
    }
    // Reached only by a value that is none of the enumerators. With no default label above, a
    // compiler can still warn about an enumerator left out.
    return "timeout";
}

// Options are stored as they are met, so a repeated one takes its last value, and after a false
// return options may be partly filled with dataFolder not yet set. Fields whose option is absent
// keep what the caller put there. --help does not end the loop: a bad argument after it still
// fails.
bool parseOptions(const std::vector<std::string>& args, Options& options, std::string& error)
{
    std::string dataFolder;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next argument whatever it looks like, so "--data --old" names a folder
        // "--old". Moving i makes the loop skip the value; arg still refers to the option itself.
        const auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--data") {
            if (!value(dataFolder))
                return false;
            // An empty dataFolder means "not given" after the loop, so without this check an
            // explicit empty value would silently select the default folder.
            if (dataFolder.empty()) {
                error = "--data needs a folder";
                return false;
            }
        } else if (arg == "--old") {
            options.old = true;
        } else if (arg == "--version") {
            if (!value(options.version))
                return false;
        } else if (arg == "--osd-answer") {
            // Read into a local first, so a refused word leaves options.osdAnswer as it was.
            std::string mode;
            if (!value(mode))
                return false;
            if (mode == "timeout")
                options.osdAnswer = OSDAnswer::AfterTimeout;
            else if (mode == "now")
                options.osdAnswer = OSDAnswer::AtOnce;
            else if (mode == "button")
                options.osdAnswer = OSDAnswer::ButtonPressed;
            else {
                error = "--osd-answer takes timeout, now or button, not \"" + mode + "\"";
                return false;
            }
        } else if (arg == "--channels") {
            if (!value(options.channelsFile))
                return false;
            // A file name may not be empty, whereas the root and category texts below are accepted
            // empty.
            if (options.channelsFile.empty()) {
                error = "--channels needs a file";
                return false;
            }
        } else if (arg == "--channels-root") {
            if (!value(options.channelsRoot))
                return false;
        } else if (arg == "--channels-category") {
            if (!value(options.channelsCategory))
                return false;
        } else if (arg == "--keep-documents") {
            options.keepDocuments = true;
        } else {
            // Arguments without a leading dash end up here too, as no branch takes a positional
            // one.
            error = "unknown argument \"" + arg + "\"";
            return false;
        }
    }
    // Done last, so the environment is consulted only when --data was absent. Being absolute, the
    // folder stays the same if the working directory changes later.
    options.dataFolder = asFolder(dataFolder.empty() ? defaultDataFolder() : dataFolder);
    return true;
}

std::string helpText()
{
    // In a raw string backslashes print as typed, so the escapes shown for record values need no
    // doubling. The text would end at the first closing parenthesis directly followed by a double
    // quote, so that pair must not occur inside it.
    return R"(Usage: dvbviewer-standin [options]

A stand-in for the TV application "DVBViewer": it owns the bus name org.orvex.DVBViewer on the D-Bus session
bus and serves /org/orvex/DVBViewer with the interfaces of dbus/org.orvex.DVBViewer.xml. It reads its channel
list from channels.dat in its data folder and records everything it receives in a text file there.

Options:
  --data <folder>       data folder (created when missing); default $DVBVIEWER_STANDIN_DATA, else
                        $XDG_DATA_HOME/dvbviewer-standin/ (~/.local/share/dvbviewer-standin/)
  --old                 serve org.orvex.DVBViewer1 only, like a version too old for XML imports
  --version <text>      the version text GetVersion answers (default 7.3.1.0)
  --osd-answer <mode>   how OSD boxes end: "timeout" (default; after their timeout, result 0),
                        "now" (at once, result 0) or "button" (at once, the button pressed: result 1)
  --keep-documents      also keep every ImportEPG document, decoded to UTF-8, as import-<n>.xml
  --channels <file>     serve the channels of a tab-separated list instead of channels.dat (read once at
                        start; a file that cannot be read ends the stand-in with exit code 1). UTF-8, a header
                        line naming the columns: name (required), provider, sid, tsid, onid, kind (tv, radio,
                        other), encrypted (yes), transponder (12148H), namespace (hex), root, category.
                        A tv row has a video and an audio PID, a radio row an audio PID, other rows none.
  --channels-root <text>      root of rows without one (default: the orbital position, e.g. 19.2E)
  --channels-category <text>  category of rows without one (default: the provider, else TV or Radio)
  -h, --help            this text

Files in the data folder:
  channels.dat          DVBViewer's binary channel list, read at every GetChannelList (missing: no
                        channels); not read with --channels
  favorites.txt         favourites, one key per line exactly as IsFavorite receives it ("number|name");
                        empty lines and lines starting with "#" are ignored
  standin-record.txt    the record, appended to; one line per event, UTF-8

Record lines: a kind, then tab-separated name=value fields in a fixed order. In values, "\\" stands for a
backslash, "\t" for a tab, "\n" for a line feed, "\r" for a carriage return and "\xHH" for any other control
character. Times are 14-digit local times YYYYMMDDhhmmss.
  START        pid version interfaces osd   (written just before the bus name is taken)
  COMMAND      number effect   (effect: delete-epg, close, standby, hibernate, minimize or ignored)
  EPG-CLEARED  after command 9288: the programmes recorded before it are gone from the EPG
  OSD          caption line1 line2 timeout button result   (written when the box ends)
  ITEMS        count           (one EPGAddItems call; its PROGRAMME lines follow)
  IMPORT       bytes generator version programmes   (one ImportEPG call; its PROGRAMME lines follow)
  IMPORT-FAILED  reason        (an ImportEPG document that was refused)
  PROGRAMME    via=items: channel start stop eventid title event description charset content time duration
               via=xml:   channel start stop eventid title event description charset content icons iconurl
                          reviewurl
               (items: start is the item's time, stop is time + duration; time and duration are also given
               as the raw date-time numbers, days since 1899-12-30)
  CLOSING      command 12326: the Closing signal was sent and the stand-in ends
  STOP         reason          (TERM, INT, bus-lost, or name-taken when another instance runs)
)";
}

} // namespace standin
