#include "core/RunError.h"

#include <array>
#include <string_view>

namespace orvex {

std::atomic<int> RunErrorCode{0};

namespace {

constexpr std::array<std::string_view, 35> kTexts = {
    "",
    "Reading DVBViewer Channels",
    "Allocating nemory",
    "Cancelled by user",
    "Reading file Pairings.xml",
    "Unknown Importing EPG",
    "No Channels is paired",
    "DVBViewer closed during operation",
    "Could not connect to DVBViewer",
    "Unknown analysing files",
    "Reading File",
    "Writing File",
    // 12 and 13 have texts of their own so that a silent run whose grabber failed is not reported as a success.
    "Grabber program could not be started",
    "Grabber program failed while starting or running",
    "Creating XML file",
    "File not Found",
    "File is not a legal XML file\r\nContact your XMLTV provider to correct the error",
    "Creating FDVBViewer",
    "Posting to Recording Service",
    "DVBViewer version is too Old",
    "Connected to wrong instance of DVBViewer",
    "Missing XMLTV download file name",
    "InternetOpen, see GetLastError in log",
    "InternetOpenURL, see GetLastError in log",
    "InternetReadFile, see GetLastError in log",
    "Recording Service http GET",
    "Recording Service http POST",
    "Internet file download",
    "Unknown Checking URL",
    "Offline Or No InternetConnection",
    "401: Not authorised",
    "404: Internet file not found",
    "500: Internal server error",
    "A status code left unhandled",
    "COM call IDVBViewer2.EPGManager2.ImportEPG(xml) failed",
};

} // namespace

std::string RunErrorText(int code)
{
    if (code <= 0 || code >= static_cast<int>(kTexts.size()))
        return {};
    return std::string(kTexts[static_cast<size_t>(code)]);
}

std::string RunErrorMessage(int code)
{
    return "ERROR: " + RunErrorText(code);
}

} // namespace orvex
