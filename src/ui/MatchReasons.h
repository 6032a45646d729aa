#pragma once

#include <QString>

#include <string>

namespace orvex::ui {

// A best-match reason ("same name without HD", "alias (id), other country") as the window language writes it. The
// matcher writes its reasons in English for the command line; a reason it has learnt since is shown as it comes.
QString matchReasonText(const std::string& reason);

// A warning of a best-match run about the alias tables or the channel maps ("Channel map x.csv not found; it is
// left out") in the window language; the LOG keeps the English. One the window does not know is shown as it comes.
QString bestMatchWarningText(const std::string& warning);

} // namespace orvex::ui
