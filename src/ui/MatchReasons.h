#pragma once

#include <QString>

#include <string>

namespace orvex::ui {

// A best-match reason ("same name without HD", "alias (id), other country") as the window language writes it. The
// matcher writes its reasons in English for the command line; a reason it has learnt since is shown as it comes.
QString matchReasonText(const std::string& reason);

} // namespace orvex::ui
