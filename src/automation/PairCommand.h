#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "dvbviewer/DVBViewerLink.h"

namespace orvex {

// Whether the command line (the arguments after the program name) asks for `orvex --pair`.
bool isPairCommand(const std::vector<std::string>& args);

// Exit statuses of `orvex --pair`.
inline constexpr int kPairRan = 0;
inline constexpr int kPairFailed = 1;
inline constexpr int kPairUsage = 2;

// `orvex --pair [--apply]`: the channel analysis of the jobs' guides against the running DVBViewer's channel list,
// then best match; the proposals go to out as a tab-separated table. With --apply every sure proposal of an XMLTV
// channel without pairs is added to Pairings.xml (every pair of the file kept, written atomically) and err says how
// many were added. Changes nothing else: no LOG, no Config.ini. Returns kPairRan when it ran (also with nothing to
// pair), kPairFailed with a message on err when it could not, kPairUsage for other arguments.
int runPairCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   IDVBViewerConnector& connector = dvbViewerConnector());

} // namespace orvex
