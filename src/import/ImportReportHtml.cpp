#include "import/ImportReportHtml.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "text/Utf8.h"

namespace orvex {

namespace {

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

constexpr const char* kDayNames[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr const char* kMonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::string Number(std::uint64_t n)
{
    return std::to_string(n);
}

std::string Coordinate(double v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

std::string TimeText(TDateTime t)
{
    const TDateTimeParts p = DecodeDateTime(t);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", p.Year, p.Month, p.Day, p.Hour, p.Minute);
    return text;
}

// "2024-07-01 10:00–13:00" within a day, both dates when the span passes midnight.
std::string SpanText(const TTimeSpan& span)
{
    const std::string from = TimeText(span.Start);
    const std::string to = TimeText(span.Stop);
    if (from.compare(0, 10, to, 0, 10) == 0)
        return from + "–" + to.substr(11);
    return from + " – " + to;
}

// "Mon 1 Jul" for the day that starts at t; 1899-12-30, day 0, was a Saturday.
std::string DayText(TDateTime t)
{
    const TDateTimeParts p = DecodeDateTime(t);
    const auto weekday = static_cast<std::size_t>(((static_cast<long long>(std::floor(t)) + 6) % 7 + 7) % 7);
    return std::string(kDayNames[weekday]) + " " + std::to_string(p.Day) + " " +
           kMonthNames[std::clamp(p.Month, 1, 12) - 1];
}

// At most maxChars characters of UTF-8 text, never cutting one apart; "…" marks a cut.
std::string Shortened(const std::string& text, std::size_t maxChars)
{
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            continue;
        if (chars++ == maxChars)
            return text.substr(0, i) + "…";
    }
    return text;
}

// A name from a guide in running HTML text, isolated so that a right-to-left name cannot reorder the text around it.
std::string Isolated(std::string_view name)
{
    return "<bdi>" + HtmlEscaped(name) + "</bdi>";
}

constexpr char32_t kFirstStrongIsolate = 0x2068;
constexpr char32_t kPopDirectionalIsolate = 0x2069;

// The same for SVG text and tool tips, which take no markup: the Unicode first-strong isolate and its end.
std::string IsolatedPlain(std::string_view name)
{
    std::string out;
    text::AppendUtf8(out, kFirstStrongIsolate);
    out += HtmlEscaped(name);
    text::AppendUtf8(out, kPopDirectionalIsolate);
    return out;
}

std::string ChannelLabel(const TChannelReport& channel)
{
    return channel.ChannelName.empty() ? channel.XMLTVID : channel.ChannelName;
}

std::string CountCell(std::uint64_t count)
{
    return std::string(count > 0 ? "<td class=\"n bad\">" : "<td class=\"n\">") + Number(count);
}

void AppendSpanList(std::string& out, const std::vector<std::string>& items, std::uint64_t total)
{
    if (items.empty())
        return;
    out += "<ul class=\"spans\">";
    for (const std::string& item : items)
        out += "<li>" + item + "</li>";
    if (total > items.size())
        out += "<li>… " + Number(total - items.size()) + " more</li>";
    out += "</ul>";
}

// One bar per channel over the days of the job: covered from the first to the last programme, gaps marked.
void AppendChart(std::string& out, const TJobReport& job)
{
    double from = 0, to = 0;
    bool any = false;
    for (const TChannelReport& c : job.Channels) {
        if (c.Delivered == 0)
            continue;
        from = any ? std::min(from, c.First) : c.First;
        to = any ? std::max(to, c.Last) : c.Last;
        any = true;
    }
    if (!any)
        return;
    from = std::floor(from);
    to = std::max(std::ceil(to), from + 1);
    const int days = static_cast<int>(to - from);

    constexpr double width = 1200, labelWidth = 200, right = 12, top = 28, rowHeight = 26, barHeight = 18;
    const double chartWidth = width - labelWidth - right;
    const double height = top + rowHeight * static_cast<double>(job.Channels.size()) + 34;
    const auto x = [&](double t) { return labelWidth + (std::clamp(t, from, to) - from) / (to - from) * chartWidth; };

    out += "<figure><svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + Coordinate(width) + " " +
           Coordinate(height) + "\" role=\"img\" aria-label=\"Coverage per paired channel\">\n";
    for (std::size_t row = 0; row < job.Channels.size(); ++row) {
        const TChannelReport& c = job.Channels[row];
        const double y = top + rowHeight * static_cast<double>(row);
        const double barY = y + (rowHeight - barHeight) / 2;
        out += "<text x=\"" + Coordinate(labelWidth - 8) + "\" y=\"" + Coordinate(y + rowHeight / 2 + 4) +
               "\" text-anchor=\"end\"><title>" + IsolatedPlain(ChannelLabel(c)) + " (" + IsolatedPlain(c.XMLTVID) +
               ")</title>" + IsolatedPlain(Shortened(ChannelLabel(c), 24)) + "</text>\n";
        out += "<rect x=\"" + Coordinate(labelWidth) + "\" y=\"" + Coordinate(barY) + "\" width=\"" +
               Coordinate(chartWidth) + "\" height=\"" + Coordinate(barHeight) + "\" fill=\"#e6e9ed\"/>\n";
        if (c.Delivered == 0)
            continue;
        out += "<rect x=\"" + Coordinate(x(c.First)) + "\" y=\"" + Coordinate(barY) + "\" width=\"" +
               Coordinate(std::max(1.0, x(c.Last) - x(c.First))) + "\" height=\"" + Coordinate(barHeight) +
               "\" fill=\"#2e8b57\"><title>" + SpanText({c.First, c.Last}) + "</title></rect>\n";
        for (const TTimeSpan& gap : c.Gaps)
            out += "<rect x=\"" + Coordinate(x(gap.Start)) + "\" y=\"" + Coordinate(barY) + "\" width=\"" +
                   Coordinate(std::max(2.0, x(gap.Stop) - x(gap.Start))) + "\" height=\"" + Coordinate(barHeight) +
                   "\" fill=\"#d92d20\"><title>Gap " + SpanText(gap) + "</title></rect>\n";
    }
    // Day ticks at every midnight, a label in the middle of each day (every few days when they are many).
    const int labelEvery = days <= 16 ? 1 : (days + 15) / 16;
    const double bottom = top + rowHeight * static_cast<double>(job.Channels.size());
    for (int d = 0; d <= days; ++d) {
        const double tickX = x(from + d);
        out += "<line x1=\"" + Coordinate(tickX) + "\" y1=\"" + Coordinate(top - 6) + "\" x2=\"" + Coordinate(tickX) +
               "\" y2=\"" + Coordinate(bottom) + "\" stroke=\"#8c959f\" stroke-width=\"1\"/>\n";
        if (d < days && d % labelEvery == 0)
            out += "<text class=\"day\" x=\"" + Coordinate(x(from + d + 0.5)) + "\" y=\"" + Coordinate(top - 10) +
                   "\" text-anchor=\"middle\">" + DayText(from + d) + "</text>\n";
    }
    const double legendY = bottom + 22;
    out += "<rect x=\"" + Coordinate(labelWidth) + "\" y=\"" + Coordinate(legendY - 11) +
           "\" width=\"14\" height=\"12\" fill=\"#2e8b57\"/><text x=\"" + Coordinate(labelWidth + 20) + "\" y=\"" +
           Coordinate(legendY) + "\">programmes</text>\n";
    out += "<rect x=\"" + Coordinate(labelWidth + 130) + "\" y=\"" + Coordinate(legendY - 11) +
           "\" width=\"14\" height=\"12\" fill=\"#d92d20\"/><text x=\"" + Coordinate(labelWidth + 150) + "\" y=\"" +
           Coordinate(legendY) + "\">gap of more than 2 hours</text>\n";
    out += "<rect x=\"" + Coordinate(labelWidth + 340) + "\" y=\"" + Coordinate(legendY - 11) +
           "\" width=\"14\" height=\"12\" fill=\"#e6e9ed\"/><text x=\"" + Coordinate(labelWidth + 360) + "\" y=\"" +
           Coordinate(legendY) + "\">nothing</text>\n";
    out += "</svg><figcaption>What the TV application has per channel, " + DayText(from) + " to " + DayText(to - 1) +
           ".</figcaption></figure>\n";
}

void AppendChannelTable(std::string& out, const TJobReport& job)
{
    out += "<table><thead><tr><th>Channel</th><th>XMLTV id</th><th class=\"n\">Programmes</th><th>First</th>"
           "<th>Last</th><th class=\"n\">Gaps &gt;&nbsp;2&nbsp;h</th><th class=\"n\">Overlaps</th><th "
           "class=\"n\">Duplicates</th><th class=\"n\">No "
           "start</th>"
           "<th class=\"n\">Bad stop</th><th class=\"n\">Outside window</th></tr></thead><tbody>\n";
    for (const TChannelReport& c : job.Channels) {
        out += "<tr><td dir=\"auto\">" + HtmlEscaped(c.ChannelName) + "</td><td dir=\"auto\">" +
               HtmlEscaped(c.XMLTVID) + "</td>";
        out += "<td class=\"n\">" + Number(c.Delivered) + "</td>";
        out += c.Delivered > 0
                   ? "<td class=\"t\">" + TimeText(c.First) + "</td><td class=\"t\">" + TimeText(c.Last) + "</td>"
                   : std::string("<td></td><td></td>");
        out += CountCell(c.Gaps.size()) + "</td>" + CountCell(c.OverlapCount) + "</td>" + CountCell(c.DuplicateCount) +
               "</td>";
        for (const std::uint64_t dropped : c.Dropped)
            out += CountCell(dropped) + "</td>";
        out += "</tr>\n";
    }
    out += "</tbody></table>\n";
}

// The first gaps, overlaps and duplicates of every channel that has any, with their times.
void AppendSpanDetails(std::string& out, const TJobReport& job)
{
    std::string rows;
    for (const TChannelReport& c : job.Channels) {
        if (c.Gaps.empty() && c.OverlapCount == 0 && c.DuplicateCount == 0)
            continue;
        rows += "<tr><td dir=\"auto\">" + HtmlEscaped(ChannelLabel(c)) + "</td><td>";
        std::vector<std::string> items;
        for (std::size_t i = 0; i < c.Gaps.size() && i < ListedSpans; ++i)
            items.push_back(SpanText(c.Gaps[i]));
        AppendSpanList(rows, items, c.Gaps.size());
        rows += "</td><td>";
        items.clear();
        for (const TOverlap& o : c.Overlaps)
            items.push_back(SpanText(o.Later) + " starts before " + SpanText(o.Earlier) + " ends");
        AppendSpanList(rows, items, c.OverlapCount);
        rows += "</td><td>";
        items.clear();
        for (const TDuplicate& d : c.Duplicates)
            items.push_back(SpanText(d.Span) + ": " + Number(d.Copies) + " identical programmes");
        AppendSpanList(rows, items, c.DuplicatedSpans);
        rows += "</td></tr>\n";
    }
    if (rows.empty())
        return;
    out += "<h3>Gaps, overlaps and duplicates</h3>\n<table><thead><tr><th>Channel</th><th>Gaps of more than 2 "
           "hours</th><th>Overlapping programmes</th><th>Duplicate programmes</th></tr></thead><tbody>\n" +
           rows + "</tbody></table>\n";
}

void AppendJob(std::string& out, const TJobReport& job, std::size_t number)
{
    out += "<h2>Job " + Number(number) + "</h2>\n<p class=\"file\">" + HtmlEscaped(job.FileName) + "</p>\n";
    if (!job.Refusal.empty())
        out += "<p class=\"note\">Refused before the import, so the old EPG was kept: " + HtmlEscaped(job.Refusal) +
               ".</p>\n";
    else if (!job.Completed)
        out += "<p class=\"note\">This file was not imported to its end; the LOG tells why.</p>\n";
    if (!job.LanguageHint.empty())
        out += "<p class=\"note\">" + HtmlEscaped(job.LanguageHint) + ".</p>\n";
    std::uint64_t delivered = 0, receiving = 0;
    std::array<std::uint64_t, PairDropReasons> dropped{};
    for (const TChannelReport& c : job.Channels) {
        delivered += c.Delivered;
        receiving += c.Delivered > 0 ? 1 : 0;
        for (std::size_t i = 0; i < PairDropReasons; ++i)
            dropped[i] += c.Dropped[i];
    }
    out += "<p>" + Number(delivered) + " programmes delivered to " + Number(receiving) +
           " paired channels. Dropped: " + Number(dropped[0]) + " without a valid start, " + Number(dropped[1]) +
           " with a missing or bad stop, " + Number(dropped[2]) + " outside a daily window, " + Number(job.Unpaired) +
           " of channels without a pairing.</p>\n";
    if (job.Channels.empty()) {
        out += "<p>No paired channel had programmes in this file.</p>\n";
    } else {
        AppendChart(out, job);
        AppendChannelTable(out, job);
        AppendSpanDetails(out, job);
    }
    out += "<h3>Genres without a content code</h3>\n";
    if (!job.GenreSearchRan) {
        out += "<p>Not looked for: this job's format does not search content codes.</p>\n";
    } else if (job.GenreMisses.empty()) {
        out += "<p>None.</p>\n";
    } else {
        out += "<ul>";
        for (const auto& [genre, count] : job.GenreMisses)
            out += "<li>" + Isolated(genre) + " (" + std::to_string(count) + ")</li>";
        out += "</ul>\n";
    }
}

} // namespace

std::string HtmlEscaped(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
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

std::string ImportReportHtml(const TImportReport& report)
{
    std::string out = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                      "<title>Orvex import report</title>\n<style>";
    out += kStyle;
    out += "</style>\n</head>\n<body>\n<h1>Orvex import report</h1>\n";
    out += "<p class=\"meta\">Written " + HtmlEscaped(report.WrittenAt) +
           " · Destination: " + HtmlEscaped(report.Destination) + " · Outcome: " + HtmlEscaped(report.Outcome) +
           "</p>\n";
    if (report.Jobs.empty())
        out += "<p class=\"note\">No job file was imported; the LOG tells why.</p>\n";
    for (std::size_t i = 0; i < report.Jobs.size(); ++i)
        AppendJob(out, report.Jobs[i], i + 1);

    out += "<h2>XMLTV channels with programmes but no pairing</h2>\n";
    if (report.UnpairedChannels.empty()) {
        out += "<p>None.</p>\n";
    } else {
        out += "<table><thead><tr><th>XMLTV id</th><th class=\"n\">Programmes</th></tr></thead><tbody>\n";
        for (const TChannelCount& c : report.UnpairedChannels)
            out += "<tr><td dir=\"auto\">" + HtmlEscaped(c.XMLTVID) + "</td><td class=\"n\">" + Number(c.Programmes) +
                   "</td></tr>\n";
        out += "</tbody></table>\n";
    }
    out += "<h2>Paired channels that received no programme</h2>\n";
    if (report.SilentPairs.empty()) {
        out += "<p>None.</p>\n";
    } else {
        out += "<ul>";
        for (const std::string& name : report.SilentPairs)
            out += "<li>" + Isolated(name) + "</li>";
        out += "</ul>\n";
    }
    out += "</body>\n</html>\n";
    return out;
}

} // namespace orvex
