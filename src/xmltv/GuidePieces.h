#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace orvex {

// Where a guide can be cut into pieces that parse on their own: every piece after the first is parsed behind the
// document's opening (its declaration, document type and root start tag) and, like every piece but the last, closed
// with the root's end tag. A piece that does not parse cleanly that way was cut in the wrong place or holds a fault;
// either way the guide is read again in one pass from there, so a wrong guess costs time, never events.
struct GuideOpening {
    // The bytes up to and including the root start tag's ">".
    std::size_t end = 0;
    std::string rootName;
};

// The opening of the guide whose first bytes are head; none when head does not hold it complete, when the root
// element is empty, or when the document type has an internal subset (which a piece would have to repeat).
std::optional<GuideOpening> findGuideOpening(std::string_view head);

// The first place at or after from where a programme element starts ("<programme" followed by white space, "/" or
// ">"); npos when there is none.
std::size_t findPieceCut(std::string_view bytes, std::size_t from);

} // namespace orvex
