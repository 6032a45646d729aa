#pragma once

#include <ctime>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orvex {

// The in-memory LOG of a silent run. Lines are collected from any thread and written once at shutdown.
// Every operation does nothing while no LOG was created.

// Creates the empty line list (silent runs with CreateLOGFile on).
void CreateLog();
bool LogExists();
// Appends "Y-M-D hh:mm:ss text" under the lock; safe from any thread; errors are ignored. Every line break of text
// (CR LF, a lone LF or a lone CR) is stored as CR LF, the line end of the file.
void AddToLog(const std::string& text);
// A copy of the lines collected so far (main thread, no worker running).
std::vector<std::string> LogLines();
// Appends the lines to fileName, or replaces it when it has reached the size limit of maxLOGSizeIndex;
// then destroys the line list. Errors are ignored.
void SaveLog(const std::string& fileName, int maxLOGSizeIndex);
// Drops the line list without writing (tests).
void DestroyLog();
// Also hands every line added from now on to echo, under the LOG's lock so lines keep their order; an empty
// function stops it. Lines are echoed only while a LOG exists. Set it on the main thread before any worker runs.
void SetLogEcho(std::function<void(const std::string& line)> echo);

// The LOG line of text at the local time t: year, month and day without leading zeros.
std::string FormatLogLine(const std::tm& t, const std::string& text);
// text with each CR LF, lone LF and lone CR replaced by CR LF (LF CR is two line breaks, as a reader counts them).
std::string WithCRLFLineBreaks(std::string_view text);
// Size limit in bytes for a MaxLOGSizeIndex; an index outside 0..8 reads as the default 5.
long long MaxLogSizeBytes(int maxLOGSizeIndex);

} // namespace orvex
