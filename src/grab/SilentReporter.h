#pragma once

#include "core/Worker.h"

namespace orvex {

// The reporter shared by the silent grab and download workers: lines to the LOG, counts dropped.
IProgressReporter& SilentReporter();

} // namespace orvex
