#pragma once

#include <QString>

#include <string>

namespace orvex::tandrel {

// An error message of the synchronizer's run or settings (a failed step, its exception, the state of channels.dat)
// as the window language writes it; the synchronizer's LOG keeps the English. A message the window does not know is
// shown as it comes.
QString synchronizerMessageText(const std::string& message);

} // namespace orvex::tandrel
