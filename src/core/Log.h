#pragma once

#include <cstddef>
#include <ctime>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orvex {

// The LOG of a silent run. Lines are collected from any thread; each line is also appended to the LOG file the moment
// it is added, so a crash or a kill keeps what was logged. Every operation does nothing while no LOG was created.

// A long run keeps its first kLogHeadLines lines and its last kLogTailLines lines; the lines between are counted
// and the count stands in their place. A line that tells of a failure or an on-screen message is never left out
// (MustKeepLogLine): it is written with the lines just before it.
constexpr std::size_t kLogHeadLines = 5000;
constexpr std::size_t kLogTailLines = 5000;
constexpr std::size_t kMaxRunLogLines = kLogHeadLines + kLogTailLines;

// Lines with ERROR, EXCEPTION, "Fatal Error" or "Failed" in them and the OSD message lines.
bool mustKeepLogLine(std::string_view text);

// Creates the empty line list (silent runs with CreateLOGFile on). With a file name, the size rule is applied at
// once (a file that has reached the limit of maxLOGSizeIndex starts anew) and every line is appended to the file
// as it is added, under a file lock that runs of the same data folder share. An old LOG that cannot be opened as a
// regular file (it is a link, or not readable and writable) is left as it is and the lines stay in memory only.
void createLog(const std::string& fileName = {}, int maxLOGSizeIndex = 5);
// Like CreateLog, but the file is only appended to, never emptied: a run that ends before its work began (another
// run holds the data folder) must leave that run's LOG as it is.
void createAppendOnlyLog(const std::string& fileName);
bool logExists();
// Appends "Y-M-D hh:mm:ss text" under the lock; safe from any thread; errors are ignored. Every line break of text
// (CR LF, a lone LF or a lone CR) is stored as CR LF, the line end of the file; the entry reaches the file in one
// write. Past the first kLogHeadLines entries the file gets the lines in bursts: the kept line with the ones
// before it, and at CloseLog the last kLogTailLines.
void addToLog(const std::string& text);
// A copy of the lines collected so far (main thread, no worker running).
std::vector<std::string> logLines();
// Ends the LOG: the lines still held back (with the count of those left out before them), then the file is closed
// and the line list destroyed.
void closeLog();
// Drops the line list without writing (tests).
void destroyLog();
// Also hands every line added from now on to echo, under the LOG's lock so lines keep their order; an empty
// function stops it. Lines are echoed only while a LOG exists. Set it on the main thread before any worker runs.
void setLogEcho(std::function<void(const std::string& line)> echo);

// Text from a peer (a server's answer, a grabber's output) made safe for one LOG line: control characters and
// bytes that are no UTF-8 are shown as \r, \n, \t or \xHH, and text past maxBytes is cut with a note of the
// bytes left out.
std::string peerTextForLog(std::string_view text, std::size_t maxBytes = 1000);

// The LOG line of text at the local time t: year, month and day without leading zeros.
std::string formatLogLine(const std::tm& t, const std::string& text);
// text with each CR LF, lone LF and lone CR replaced by CR LF (LF CR is two line breaks, as a reader counts them).
std::string withCRLFLineBreaks(std::string_view text);
// Size limit in bytes for a MaxLOGSizeIndex; an index outside 0..8 reads as the default 5.
long long maxLogSizeBytes(int maxLOGSizeIndex);

} // namespace orvex
