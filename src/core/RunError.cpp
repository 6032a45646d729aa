/*
 * Turns the result code of a run into its text and its error message. A constant table holds the
 * texts so that a code's number is also its index, and the lookup needs no search. Compile-time
 * checks keep the table and the enumeration in step, so a misplaced entry stops the build instead
 * of showing the wrong text.
 */
#include "core/RunError.h"

#include <array>
#include <string_view>

namespace orvex {

namespace {

struct TCodeText {
    TRunError Code;
    std::string_view Text;
};

// A new code needs its entry at the position of its number and a larger size here. If the size
// grows without an entry, the spare element is value-initialised to code None, which the order
// check rejects.
constexpr std::array<TCodeText, 36> kTexts = {{
    {TRunError::None, ""},
    {TRunError::ReadingDVBViewerChannels, "Reading DVBViewer Channels"},
    {TRunError::OutOfMemory, "Allocating nemory"},
    {TRunError::Cancelled, "Cancelled by user"},
    {TRunError::ReadingPairings, "Reading file Pairings.xml"},
    {TRunError::UnknownImport, "Unknown Importing EPG"},
    {TRunError::NoChannelPaired, "No Channels is paired"},
    {TRunError::DVBViewerClosed, "DVBViewer closed during operation"},
    {TRunError::NoDVBViewerConnection, "Could not connect to DVBViewer"},
    {TRunError::UnknownAnalysis, "Unknown analysing files"},
    {TRunError::ReadingFile, "Reading File"},
    {TRunError::WritingFile, "Writing File"},
    // The grabber codes have texts of their own so that a silent run whose grabber failed is not reported as a
    // success.
    {TRunError::GrabberNotStarted, "Grabber program could not be started"},
    {TRunError::GrabberFailed, "Grabber program failed while starting or running"},
    {TRunError::CreatingXMLFile, "Creating XML file"},
    {TRunError::FileNotFound, "File not Found"},
    {TRunError::IllegalXML, "File is not a legal XML file\r\nContact your XMLTV provider to correct the error"},
    {TRunError::CreatingDVBViewer, "Creating FDVBViewer"},
    {TRunError::RecordingServicePosting, "Posting to Recording Service"},
    {TRunError::DVBViewerTooOld, "DVBViewer version is too Old"},
    {TRunError::WrongDVBViewer, "Connected to wrong instance of DVBViewer"},
    {TRunError::MissingDownloadFileName, "Missing XMLTV download file name"},
    {TRunError::DownloadOpen, "InternetOpen, see GetLastError in log"},
    {TRunError::DownloadOpenURL, "InternetOpenURL, see GetLastError in log"},
    {TRunError::DownloadRead, "InternetReadFile, see GetLastError in log"},
    {TRunError::RecordingServiceGet, "Recording Service http GET"},
    {TRunError::RecordingServicePost, "Recording Service http POST"},
    {TRunError::DownloadFailed, "Internet file download"},
    {TRunError::DownloadStatusUnknown, "Unknown Checking URL"},
    {TRunError::Offline, "Offline Or No InternetConnection"},
    {TRunError::NotAuthorised, "401: Not authorised"},
    {TRunError::NotFound, "404: Internet file not found"},
    {TRunError::ServerError, "500: Internal server error"},
    {TRunError::UnhandledStatus, "A status code left unhandled"},
    {TRunError::ImportEPGCallFailed, "COM call IDVBViewer2.EPGManager2.ImportEPG(xml) failed"},
    {TRunError::GuideRefused, "Guide refused, old EPG kept"},
}};

// Compares each entry's number with its index: FileNotFound is 15 and must stand at index 15.
constexpr bool InCodeOrder()
{
    for (std::size_t i = 0; i < kTexts.size(); ++i)
        if (RunErrorNumber(kTexts[i].Code) != static_cast<int>(i))
            return false;
    return true;
}
static_assert(InCodeOrder(), "the table lists every code at its number");

// GuideRefused is 35, which gives 36 entries. This line has to name the highest code, so it
// changes when a code is added after it.
static_assert(kTexts.size() == static_cast<std::size_t>(TRunError::GuideRefused) + 1);

} // namespace

std::string RunErrorText(TRunError code)
{
    const int number = RunErrorNumber(code);
    // A number outside the table can come from a cast integer; it gets the empty text, as None
    // does.
    if (number <= 0 || number >= static_cast<int>(kTexts.size()))
        return {};
    return std::string(kTexts[static_cast<std::size_t>(number)].Text);
}

std::string RunErrorMessage(TRunError code)
{
    // None gives "ERROR: " with nothing after it, so test the code first where success needs an
    // empty message.
    return "ERROR: " + RunErrorText(code);
}

} // namespace orvex
