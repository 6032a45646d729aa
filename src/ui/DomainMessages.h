#pragma once

#include <QString>

#include <string>

namespace orvex::ui {

// An error or result message of the layers below the windows (a run's error, the Recording Service's and the
// e-mail test's outcome, the synchronizer's and the scheduled run's refusals) as the window language writes it.
// Those layers write English for the LOG and the command line; a message the windows do not know is shown as it
// comes.
QString domainMessageText(const std::string& message);

} // namespace orvex::ui
