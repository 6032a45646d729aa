/*
 * Renders a finished ImportReport as a single HTML page, with its style sheet and SVG charts
 * inline. importReportHtml() writes the head and the facts of the run, has appendJob() add a
 * section per job with chart, tables and genres, and closes with the lists that span all jobs. The
 * helpers append to one string in page order, so some leave a tag open for their caller to close.
 * Names, ids, file names and messages pass through htmlEscaped() on their way in, while numbers
 * and times are inserted as they are.
 */
#include "import/ImportReportHtml.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "text/Utf8.h"

namespace orvex {

namespace {

// The class names are repeated as plain text in the functions below; renaming one here alone
// silently loses its formatting. A closing parenthesis followed by a double quote would end the
// raw string.
constexpr const char* kStyle = R"(
body { font-family: system-ui, "DejaVu Sans", Arial, sans-serif; font-size: 15px; color: #1d2329; margin: 24px; }
h1 { font-size: 24px; margin: 0 0 4px; }
h2 { font-size: 19px; margin: 32px 0 8px; padding-bottom: 4px; border-bottom: 2px solid #d0d7de; }
h3 { font-size: 16px; margin: 20px 0 6px; }
.meta { color: #57606a; margin: 0 0 8px; }
.file { font-family: "DejaVu Sans Mono", monospace; font-size: 14px; word-break: break-all; }
.note { background: #fff4e5; border-left: 4px solid #e8912d; padding: 6px 10px; }
table { border-collapse: collapse; margin: 6px 0 12px; }
th, td { border: 1px solid #d0d7de; padding: 4px 8px; text-align: left; vertical-align: top; }
th { background: #f0f3f6; font-weight: 600; }
tbody tr:nth-child(even) { background: #f8fafb; }
td.n, th.n { text-align: right; font-variant-numeric: tabular-nums; }
td.bad { color: #b42318; font-weight: 600; }
ul.spans { margin: 0; padding-left: 18px; }
td.t { white-space: nowrap; }
td:first-child { min-width: 8em; }
figure { margin: 8px 0 16px; }
figcaption { color: #57606a; font-size: 13px; }
svg { width: 100%; height: auto; max-width: 1200px; }
svg text { font-family: system-ui, "DejaVu Sans", Arial, sans-serif; font-size: 13px; fill: #1d2329; }
svg .day { font-size: 12px; fill: #57606a; }
)";

// Sunday comes first because dayText() computes its index that way.
constexpr const char* kDayNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* kMonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::string number(std::uint64_t n)
{
    return std::to_string(n);
}

std::string coordinate(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

std::string timeText(DateTime t)
{
    // For four-digit years the text has 16 characters, the date in the first 10 and the time from
    // position 11. spanText() cuts it at these positions.
    const DateTimeParts p = decodeDateTime(t);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", p.year, p.month, p.day, p.hour, p.minute);
    return text;
}

// "2024-07-01 10:00–13:00" within a day, both dates when the span passes midnight.
std::string spanText(const TimeSpan& span)
{
    const std::string from = timeText(span.start);
    const std::string to = timeText(span.stop);
    // Equal dates in the first ten characters mean the same day, so the second date and the space
    // after it are left out.
    if (from.compare(0, 10, to, 0, 10) == 0)
        return from + "–" + to.substr(11);
    return from + " – " + to;
}

// "Mon 1 Jul" for the day that starts at t; 1899-12-30, day 0, was a Saturday.
std::string dayText(DateTime t)
{
    const DateTimeParts p = decodeDateTime(t);
    // Day 45474, 2024-07-01, gives 45480 % 7 = 1, Monday. Adding 7 and taking the remainder again
    // keeps the index from going negative for days before day 0.
    const auto weekday = static_cast<std::size_t>(((static_cast<long long>(std::floor(t)) + 6) % 7 + 7) % 7);
    return std::string(kDayNames[weekday]) + " " + std::to_string(p.day) + " " +
           kMonthNames[std::clamp(p.month, 1, 12) - 1];
}

// At most maxChars characters of UTF-8 text, never cutting one apart; "…" marks a cut.
std::string shortened(const std::string& text, std::size_t maxChars)
{
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a character and are not counted, so a cut can fall
        // only where a character starts.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            continue;
        // The cut comes at the first character too many: with a limit of 3, "abcd" is cut at the d
        // and "abc" comes back whole. The ellipsis is added on top of the limit.
        if (chars++ == maxChars)
            return text.substr(0, i) + "…";
    }
    return text;
}

// A name from a guide in running HTML text, isolated so that a right-to-left name cannot reorder the text around it.
std::string isolated(std::string_view name)
{
    return "<bdi>" + htmlEscaped(name) + "</bdi>";
}

constexpr char32_t kFirstStrongIsolate = 0x2068;
constexpr char32_t kPopDirectionalIsolate = 0x2069;

// The same for SVG text and tool tips, which take no markup: the Unicode first-strong isolate and its end.
std::string isolatedPlain(std::string_view name)
{
    std::string out;
    text::appendUtf8(out, kFirstStrongIsolate);
    out += htmlEscaped(name);
    text::appendUtf8(out, kPopDirectionalIsolate);
    return out;
}

std::string channelLabel(const ChannelReport& channel)
{
    return channel.channelName.empty() ? channel.xmltvid : channel.channelName;
}

// Leaves the cell open; the caller appends the closing tag. Counts above zero get the class that
// prints them in bold red.
std::string countCell(std::uint64_t count)
{
    return std::string(count > 0 ? "<td class=\"n bad\">" : "<td class=\"n\">") + number(count);
}

// The items are inserted unescaped, so they must already be valid HTML. total may exceed their
// number: 8 overlaps with 5 listed end in a line saying 3 more.
void appendSpanList(std::string& out, const std::vector<std::string>& items, std::uint64_t total)
{
    if (items.empty())
        return;
    out += "<ul class=\"spans\">";
    for (const std::string& item : items)
        out += "<li>" + item + "</li>";
    if (total > items.size())
        out += "<li>… " + number(total - items.size()) + " more</li>";
    out += "</ul>";
}

// One bar per channel over the days of the job: covered from the first to the last programme, gaps marked.
void appendChart(std::string& out, const JobReport& job)
{
    double from = 0, to = 0;
    bool any = false;
    for (const ChannelReport& c : job.channels) {
        if (c.delivered == 0)
            continue;
        // The first channel with programmes sets both ends. Channels without any are skipped,
        // because their zero times would stretch the axis back to 1899.
        from = any ? std::min(from, c.first) : c.first;
        to = any ? std::max(to, c.last) : c.last;
        any = true;
    }
    if (!any)
        return;
    // The axis covers whole days: programmes from 45474.4 to 45476.1 give 45474 to 45477, three
    // days. At least one day is kept, or the scale below would divide by zero when all times fall
    // on the same midnight.
    from = std::floor(from);
    to = std::max(std::ceil(to), from + 1);
    const int days = static_cast<int>(to - from);

    constexpr double kWidth = 1200, kLabelWidth = 200, kRight = 12, kTop = 28, kRowHeight = 26, kBarHeight = 18;
    const double chartWidth = kWidth - kLabelWidth - kRight;
    const double height = kTop + kRowHeight * static_cast<double>(job.channels.size()) + 34;
    // The bars share 1200 - 200 - 12 = 988 units. On a three-day axis, noon of the second day is
    // 1.5 days in and lands at 200 + 494 = 694.
    const auto x = [&](double t) { return kLabelWidth + (std::clamp(t, from, to) - from) / (to - from) * chartWidth; };

    out += "<figure><svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + coordinate(kWidth) + " " +
           coordinate(height) + "\" role=\"img\" aria-label=\"Coverage per paired channel\">\n";
    for (std::size_t row = 0; row < job.channels.size(); ++row) {
        const ChannelReport& c = job.channels[row];
        const double y = kTop + kRowHeight * static_cast<double>(row);
        const double barY = y + (kRowHeight - kBarHeight) / 2;
        // The label is shortened before it is escaped, so the cut cannot split an entity. The tool
        // tip keeps the full name and the id.
        out += "<text x=\"" + coordinate(kLabelWidth - 8) + "\" y=\"" + coordinate(y + kRowHeight / 2 + 4) +
               "\" text-anchor=\"end\"><title>" + isolatedPlain(channelLabel(c)) + " (" + isolatedPlain(c.xmltvid) +
               ")</title>" + isolatedPlain(shortened(channelLabel(c), 24)) + "</text>\n";
        // SVG paints later elements over earlier ones: the grey row comes first, then the green
        // coverage, then the red gaps. A channel without programmes keeps only the grey.
        out += "<rect x=\"" + coordinate(kLabelWidth) + "\" y=\"" + coordinate(barY) + "\" width=\"" +
               coordinate(chartWidth) + "\" height=\"" + coordinate(kBarHeight) + "\" fill=\"#e6e9ed\"/>\n";
        if (c.delivered == 0)
            continue;
        out += "<rect x=\"" + coordinate(x(c.first)) + "\" y=\"" + coordinate(barY) + "\" width=\"" +
               coordinate(std::max(1.0, x(c.last) - x(c.first))) + "\" height=\"" + coordinate(kBarHeight) +
               "\" fill=\"#2e8b57\"><title>" + spanText({c.first, c.last}) + "</title></rect>\n";
        // Every gap is drawn, not just those listed with times. The minimum width keeps short ones
        // visible on a long axis: 121 minutes over 60 days would be about 1.4 units and is drawn
        // as 2.
        for (const TimeSpan& gap : c.gaps)
            out += "<rect x=\"" + coordinate(x(gap.start)) + "\" y=\"" + coordinate(barY) + "\" width=\"" +
                   coordinate(std::max(2.0, x(gap.stop) - x(gap.start))) + "\" height=\"" + coordinate(kBarHeight) +
                   "\" fill=\"#d92d20\"><title>Gap " + spanText(gap) + "</title></rect>\n";
    }
    // Day ticks at every midnight, a label in the middle of each day (every few days when they are many).
    const int labelEvery = days <= 16 ? 1 : (days + 15) / 16;
    const double bottom = kTop + kRowHeight * static_cast<double>(job.channels.size());
    // One step more than there are days, to draw the closing line at the right edge; that step
    // gets no label.
    for (int d = 0; d <= days; ++d) {
        const double tickX = x(from + d);
        out += "<line x1=\"" + coordinate(tickX) + "\" y1=\"" + coordinate(kTop - 6) + "\" x2=\"" + coordinate(tickX) +
               "\" y2=\"" + coordinate(bottom) + "\" stroke=\"#8c959f\" stroke-width=\"1\"/>\n";
        // labelEvery is the number of days divided by 16, rounded up, so no more than 16 labels
        // appear. With 17 days it is 2, which labels days 0, 2 and so on up to 16, nine in all.
        if (d < days && d % labelEvery == 0)
            out += "<text class=\"day\" x=\"" + coordinate(x(from + d + 0.5)) + "\" y=\"" + coordinate(kTop - 10) +
                   "\" text-anchor=\"middle\">" + dayText(from + d) + "</text>\n";
    }
    const double legendY = bottom + 22;
    out += "<rect x=\"" + coordinate(kLabelWidth) + "\" y=\"" + coordinate(legendY - 11) +
           "\" width=\"14\" height=\"12\" fill=\"#2e8b57\"/><text x=\"" + coordinate(kLabelWidth + 20) + "\" y=\"" +
           coordinate(legendY) + "\">programmes</text>\n";
    out += "<rect x=\"" + coordinate(kLabelWidth + 130) + "\" y=\"" + coordinate(legendY - 11) +
           "\" width=\"14\" height=\"12\" fill=\"#d92d20\"/><text x=\"" + coordinate(kLabelWidth + 150) + "\" y=\"" +
           coordinate(legendY) + "\">gap of more than 2 hours</text>\n";
    out += "<rect x=\"" + coordinate(kLabelWidth + 340) + "\" y=\"" + coordinate(legendY - 11) +
           "\" width=\"14\" height=\"12\" fill=\"#e6e9ed\"/><text x=\"" + coordinate(kLabelWidth + 360) + "\" y=\"" +
           coordinate(legendY) + "\">nothing</text>\n";
    // The axis ends at the midnight after the last day, so one day is taken off to name the last
    // day shown.
    out += "</svg><figcaption>What the TV application has per channel, " + dayText(from) + " to " + dayText(to - 1) +
           ".</figcaption></figure>\n";
}

void appendChannelTable(std::string& out, const JobReport& job)
{
    out += "<table><thead><tr><th>Channel</th><th>XMLTV id</th><th class=\"n\">Programmes</th><th>First</th>"
           "<th>Last</th><th class=\"n\">Gaps &gt;&nbsp;2&nbsp;h</th><th class=\"n\">Overlaps</th><th "
           "class=\"n\">Duplicates</th><th class=\"n\">No "
           "start</th>"
           "<th class=\"n\">Bad stop</th><th class=\"n\">Outside window</th></tr></thead><tbody>\n";
    for (const ChannelReport& c : job.channels) {
        // The name cell stays empty when DVBViewer's list gave none; the id has a column of its
        // own, so channelLabel() is not used here.
        out += "<tr><td dir=\"auto\">" + htmlEscaped(c.channelName) + "</td><td dir=\"auto\">" +
               htmlEscaped(c.xmltvid) + "</td>";
        out += "<td class=\"n\">" + number(c.delivered) + "</td>";
        // Without programmes both times are still zero and would print as a date in 1899, so the
        // cells stay empty.
        out += c.delivered > 0
                   ? "<td class=\"t\">" + timeText(c.first) + "</td><td class=\"t\">" + timeText(c.last) + "</td>"
                   : std::string("<td></td><td></td>");
        out += countCell(c.gaps.size()) + "</td>" + countCell(c.overlapCount) + "</td>" + countCell(c.duplicateCount) +
               "</td>";
        // The array follows DropReason, and the last three headings must keep that order: no
        // start, bad stop, outside window.
        for (const std::uint64_t dropped : c.dropped)
            out += countCell(dropped) + "</td>";
        out += "</tr>\n";
    }
    out += "</tbody></table>\n";
}

// The first gaps, overlaps and duplicates of every channel that has any, with their times.
void appendSpanDetails(std::string& out, const JobReport& job)
{
    // Rows are collected apart from the output, so that a job without findings gets neither the
    // heading nor an empty table.
    std::string rows;
    for (const ChannelReport& c : job.channels) {
        if (c.gaps.empty() && c.overlapCount == 0 && c.duplicateCount == 0)
            continue;
        rows += "<tr><td dir=\"auto\">" + htmlEscaped(channelLabel(c)) + "</td><td>";
        std::vector<std::string> items;
        // The report holds every gap, so the limit is applied here; overlaps and duplicates were
        // already cut to it by SpanSummary::add().
        for (std::size_t i = 0; i < c.gaps.size() && i < kListedSpans; ++i)
            items.push_back(spanText(c.gaps[i]));
        appendSpanList(rows, items, c.gaps.size());
        rows += "</td><td>";
        items.clear();
        for (const Overlap& o : c.overlaps)
            items.push_back(spanText(o.later) + " starts before " + spanText(o.earlier) + " ends");
        appendSpanList(rows, items, c.overlapCount);
        rows += "</td><td>";
        items.clear();
        for (const Duplicate& d : c.duplicates)
            items.push_back(spanText(d.span) + ": " + number(d.copies) + " identical programmes");
        // The total counts different times, not copies, because each item stands for one time.
        // Three programmes at one time and two at another make duplicateCount 3 but
        // duplicatedSpans 2.
        appendSpanList(rows, items, c.duplicatedSpans);
        rows += "</td></tr>\n";
    }
    if (rows.empty())
        return;
    out += "<h3>Gaps, overlaps and duplicates</h3>\n<table><thead><tr><th>Channel</th><th>Gaps of more than 2 "
           "hours</th><th>Overlapping programmes</th><th>Duplicate programmes</th></tr></thead><tbody>\n" +
           rows + "</tbody></table>\n";
}

void appendJob(std::string& out, const JobReport& job, std::size_t numberValue)
{
    out += "<h2>Job " + number(numberValue) + "</h2>\n<p class=\"file\">" + htmlEscaped(job.fileName) + "</p>\n";
    // Tested first because refused() leaves completed false; otherwise a refused file would be
    // described as one that broke off during the import.
    if (!job.refusal.empty())
        out += "<p class=\"note\">Refused before the import, so the old EPG was kept: " + htmlEscaped(job.refusal) +
               ".</p>\n";
    else if (!job.completed)
        out += "<p class=\"note\">This file was not imported to its end; the LOG tells why.</p>\n";
    if (!job.languageHint.empty())
        out += "<p class=\"note\">" + htmlEscaped(job.languageHint) + ".</p>\n";
    std::uint64_t delivered = 0, receiving = 0;
    std::array<std::uint64_t, kPairDropReasons> dropped{};
    for (const ChannelReport& c : job.channels) {
        delivered += c.delivered;
        // Counts only channels that received something; one whose programmes were all dropped
        // still has its row in the table.
        receiving += c.delivered > 0 ? 1 : 0;
        for (std::size_t i = 0; i < kPairDropReasons; ++i)
            dropped[i] += c.dropped[i];
    }
    out += "<p>" + number(delivered) + " programmes delivered to " + number(receiving) +
           " paired channels. Dropped: " + number(dropped[0]) + " without a valid start, " + number(dropped[1]) +
           " with a missing or bad stop, " + number(dropped[2]) + " outside a daily window, " + number(job.unpaired) +
           " of channels without a pairing.</p>\n";
    if (job.channels.empty()) {
        out += "<p>No paired channel had programmes in this file.</p>\n";
    } else {
        // When every programme was dropped, the chart adds nothing, but the table still shows the
        // reasons per channel.
        appendChart(out, job);
        appendChannelTable(out, job);
        appendSpanDetails(out, job);
    }
    out += "<h3>Genres without a content code</h3>\n";
    // Keeps a job that never searched apart from one that searched and found a code for every
    // genre; both have an empty list.
    if (!job.genreSearchRan) {
        out += "<p>Not looked for: this job's format does not search content codes.</p>\n";
    } else if (job.genreMisses.empty()) {
        out += "<p>None.</p>\n";
    } else {
        out += "<ul>";
        for (const auto& [genre, count] : job.genreMisses)
            out += "<li>" + isolated(genre) + " (" + std::to_string(count) + ")</li>";
        out += "</ul>\n";
    }
}

} // namespace

std::string htmlEscaped(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    // Each input character is replaced once, in a single pass, so the ampersands of inserted
    // entities are not escaped again. Quotes are covered too, which lets the result stand inside
    // attribute values. Bytes of multi-byte UTF-8 characters match no case and pass unchanged.
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string importReportHtml(const ImportReport& report)
{
    std::string out = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                      "<title>Orvex import report</title>\n<style>";
    out += kStyle;
    out += "</style>\n</head>\n<body>\n<h1>Orvex import report</h1>\n";
    out += "<p class=\"meta\">Written " + htmlEscaped(report.writtenAt) +
           " · Destination: " + htmlEscaped(report.destination) + " · Outcome: " + htmlEscaped(report.outcome) +
           "</p>\n";
    // Applies only when no job was begun at all; a refused or broken-off file still has its
    // section with its own note.
    if (report.jobs.empty())
        out += "<p class=\"note\">No job file was imported; the LOG tells why.</p>\n";
    for (std::size_t i = 0; i < report.jobs.size(); ++i)
        appendJob(out, report.jobs[i], i + 1);

    out += "<h2>XMLTV channels with programmes but no pairing</h2>\n";
    if (report.unpairedChannels.empty()) {
        out += "<p>None.</p>\n";
    } else {
        out += "<table><thead><tr><th>XMLTV id</th><th class=\"n\">Programmes</th></tr></thead><tbody>\n";
        // The order comes from finish(), most programmes first, and is not changed here.
        for (const ChannelCount& c : report.unpairedChannels)
            out += "<tr><td dir=\"auto\">" + htmlEscaped(c.xmltvid) + "</td><td class=\"n\">" + number(c.programmes) +
                   "</td></tr>\n";
        out += "</tbody></table>\n";
    }
    out += "<h2>Paired channels that received no programme</h2>\n";
    if (report.silentPairs.empty()) {
        out += "<p>None.</p>\n";
    } else {
        out += "<ul>";
        for (const std::string& name : report.silentPairs)
            out += "<li>" + isolated(name) + "</li>";
        out += "</ul>\n";
    }
    out += "</body>\n</html>\n";
    return out;
}

} // namespace orvex
