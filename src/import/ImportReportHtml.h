#pragma once

#include <string>
#include <string_view>

#include "import/ImportReport.h"

namespace orvex {

// text with the five characters that carry meaning in HTML (& < > " ') replaced by references.
std::string htmlEscaped(std::string_view text);

// The report as one self-contained HTML page: no scripts, no outside resources, an inline SVG coverage chart per
// job. Every text that comes from a guide, a pairing or a file name is escaped.
std::string importReportHtml(const ImportReport& report);

} // namespace orvex
