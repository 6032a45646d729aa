#pragma once

#include <atomic>
#include <string>

namespace orvex {

// Result code of the current run; 0 means no error. Written by workers, read when the run ends.
extern std::atomic<int> RunErrorCode;

// Text of a result code; the empty text for 0 and for unknown codes.
std::string RunErrorText(int code);
// "ERROR: " + RunErrorText(code).
std::string RunErrorMessage(int code);

} // namespace orvex
