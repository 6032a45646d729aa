/*
 * Turns the result code of a run into its English text and into the "ERROR: " line built from that
 * text. The texts sit in one constant table in which a row's position equals the code's number, so
 * a lookup is a plain index with no search. Two compile-time checks hold the table and the enum
 * together, and runErrorMessage relies on runErrorText for the range check.
 */
#include "core/RunError.h"

#include <array>
#include <string_view>

namespace orvex {

namespace {

struct CodeText {
    RunError code;
    std::string_view text;
};

// A missing row still compiles as an initialiser, but the last element is then value-initialised
// to code None, which inCodeOrder rejects at position 35.
constexpr std::array<CodeText, 36> kTexts = {{
    {RunError::None, ""},
    {RunError::ReadingDVBViewerChannels, "Reading DVBViewer Channels"},
    {RunError::OutOfMemory, "Allocating nemory"},
    {RunError::Cancelled, "Cancelled by user"},
    {RunError::ReadingPairings, "Reading file Pairings.xml"},
    {RunError::UnknownImport, "Unknown Importing EPG"},
    {RunError::NoChannelPaired, "No Channels is paired"},
    {RunError::DVBViewerClosed, "DVBViewer closed during operation"},
    {RunError::NoDVBViewerConnection, "Could not connect to DVBViewer"},
    {RunError::UnknownAnalysis, "Unknown analysing files"},
    {RunError::ReadingFile, "Reading File"},
    {RunError::WritingFile, "Writing File"},
    // The grabber codes have texts of their own so that a silent run whose grabber failed is not reported as a
    // success.
    {RunError::GrabberNotStarted, "Grabber program could not be started"},
    {RunError::GrabberFailed, "Grabber program failed while starting or running"},
    {RunError::CreatingXMLFile, "Creating XML file"},
    {RunError::FileNotFound, "File not Found"},
    {RunError::IllegalXML, "File is not a legal XML file\r\nContact your XMLTV provider to correct the error"},
    {RunError::CreatingDVBViewer, "Creating FDVBViewer"},
    {RunError::RecordingServicePosting, "Posting to Recording Service"},
    {RunError::DVBViewerTooOld, "DVBViewer version is too Old"},
    {RunError::WrongDVBViewer, "Connected to wrong instance of DVBViewer"},
    {RunError::MissingDownloadFileName, "Missing XMLTV download file name"},
    {RunError::DownloadOpen, "InternetOpen, see GetLastError in log"},
    {RunError::DownloadOpenURL, "InternetOpenURL, see GetLastError in log"},
    {RunError::DownloadRead, "InternetReadFile, see GetLastError in log"},
    {RunError::RecordingServiceGet, "Recording Service http GET"},
    {RunError::RecordingServicePost, "Recording Service http POST"},
    {RunError::DownloadFailed, "Internet file download"},
    {RunError::DownloadStatusUnknown, "Unknown Checking URL"},
    {RunError::Offline, "Offline Or No InternetConnection"},
    {RunError::NotAuthorised, "401: Not authorised"},
    {RunError::NotFound, "404: Internet file not found"},
    {RunError::ServerError, "500: Internal server error"},
    {RunError::UnhandledStatus, "A status code left unhandled"},
    {RunError::ImportEPGCallFailed, "COM call IDVBViewer2.EPGManager2.ImportEPG(xml) failed"},
    {RunError::GuideRefused, "Guide refused, old EPG kept"},
}};

// Runs at compile time only. Swapping the rows of codes 10 and 11, for example, makes position 10
// hold number 11 and stops the build.
constexpr bool inCodeOrder()
{
    for (std::size_t i = 0; i < kTexts.size(); ++i)
        if (runErrorNumber(kTexts[i].code) != static_cast<int>(i))
            return false;
    return true;
}
static_assert(inCodeOrder(), "the table lists every code at its number");

// GuideRefused is 35, so 36 rows are required. A code appended to the enum needs a new row, a
// larger array and its own name here as the last code.
static_assert(kTexts.size() == static_cast<std::size_t>(RunError::GuideRefused) + 1);

} // namespace

std::string runErrorText(RunError code)
{
    const int number = runErrorNumber(code);
    // Numbers 1 to 35 pass. The upper bound keeps a value cast from some other integer from
    // indexing outside the table.
    if (number <= 0 || number >= static_cast<int>(kTexts.size()))
        return {};
    return std::string(kTexts[static_cast<std::size_t>(number)].text);
}

std::string runErrorMessage(RunError code)
{
    // None gives the bare prefix "ERROR: ", not an empty text.
    return "ERROR: " + runErrorText(code);
}

} // namespace orvex
