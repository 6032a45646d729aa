/*
 * Turns an English message from the layers below into the text that a window shows. A fixed table
 * holds the forms such a message can take, with %1 and %2 for the parts that vary, and the one
 * public function hands context, table and message to the shared matcher in widgets. Nothing but
 * the wording links a message to its entry, so a text changed in a lower layer has to be changed
 * here and in the translation files too, spelling and punctuation included. The table is constant,
 * so calls share no state that changes.
 */
#include "ui/DomainMessages.h"

#include <QCoreApplication>

#include <array>

#include "widgets/MessageTranslation.h"

namespace orvex::ui {

namespace {

// Qt finds a translation by context and source text together. QT_TRANSLATE_NOOP yields its text
// alone and drops the context at run time, so this constant has to repeat the context written in
// the entries below; if they differ, the strings are still extracted but looked up under another
// context, and the English text stays. The entries spell the context out because lupdate scans the
// source for literals and does not follow a constant. The array takes its length from the list, so
// a new entry needs no count adjusted, only the right place in the order.
constexpr const char* kContext = "orvex::ui::DomainMessages";

// One line each, as the layers below write them, their varying parts as placeholders; a form that contains another
// comes before it.
constexpr std::array kMessages = {
    // The end of a run, "ERROR: " and the run's error.
    QT_TRANSLATE_NOOP("orvex::ui::DomainMessages", "ERROR: %1"),
    QT_TRANSLATE_NOOP("orvex::ui::DomainMessages", "Reading DVBViewer Channels"),
    QT_TRANSLATE_NOOP("orvex::ui::DomainMessages", "Allocating nemory"),
    QT_TRANSLATE_NOOP("orvex::ui::DomainMessages", "Cancelled by user"),
    QT_TRANSLATE_NOOP("orvex::ui::DomainMessages", "Reading file Pairings.xml"),
    QT_TRANSLATE_NOOP("orvex::ui::DomainMessages", "Unknown Importing EPG"),
    QT_TRANSLATE_NOOP("orvex::ui::DomainMessages", "No Channels is paired"),
    QT_TRANSLATE_NOOP("orvex::ui::DomainMessages", "DVBViewer closed during operation"),
    QT_TRANSLATE_NOOP("orvex::ui::DomainMessages", "Could not connect to DVBViewer"),
    QT_TRANSLATE_NOOP("orvex::ui::DomainMessages", "Unknown analysing files"),
    QT_TRANSLATE_NOOP("orvex::ui::DomainMessages", "Reading File"),
    QT_TRANSLATE_NOOP("orvex::ui::DomainMessages", "Writing File"),
    QT_TRANSLATE_NOOP("orvex::ui::DomainMessages", "Grabber program could not be started"),
    QT_TRANSLATE_NOOP("orvex::ui::DomainMessages", "Grabber program failed while starting or running"),
    QT_TRANSLATE_NOOP("orvex::ui::DomainMessages", "Creating XML file"),
    QT_TRANSLATE_NOOP("orvex::ui::DomainMessages", "File not Found"),
    QT_TRANSLATE_NOOP("orvex::ui::DomainMessages", "File is not a legal XML file"),
    QT_TRANSLATE_NOOP("orvex::ui::DomainMessages", "Contact your XMLTV provider to correct the error"),
    QT_TRANSLATE_NOOP("orvex::ui::DomainMessages", "Creating FDVBViewer"),
    QT_TRANSLATE_NOOP("orvex::ui::DomainMessages", "Posting to Recording Service"),
    QT_TRANSLATE_NOOP("orvex::ui::DomainMessages", "DVBViewer version is too Old"),
    QT_TRANSLATE_NOOP("orvex::ui::DomainMessages", "Connected to wrong instance of DVBViewer"),
    QT_TRANSLATE_NOOP("orvex::ui::DomainMessages", "Missing XMLTV download file name"),
    QT_TRANSLATE_NOOP("orvex::ui::DomainMessages", "InternetOpen, see GetLastError in log"),
    QT_TRANSLATE_NOOP("orvex::ui::DomainMessages", "InternetOpenURL, see GetLastError in log"),
    QT_TRANSLATE_NOOP("orvex::ui::DomainMessages", "InternetReadFile, see GetLastError in log"),
    QT_TRANSLATE_NOOP("orvex::ui::DomainMessages", "Recording Service http GET"),
    QT_TRANSLATE_NOOP("orvex::ui::DomainMessages", "Recording Service http POST"),
    QT_TRANSLATE_NOOP("orvex::ui::DomainMessages", "Internet file download"),
    QT_TRANSLATE_NOOP("orvex::ui::DomainMessages", "Unknown Checking URL"),
    QT_TRANSLATE_NOOP("orvex::ui::DomainMessages", "Offline Or No InternetConnection"),
    QT_TRANSLATE_NOOP("orvex::ui::DomainMessages", "401: Not authorised"),
    QT_TRANSLATE_NOOP("orvex::ui::DomainMessages", "404: Internet file not found"),
    QT_TRANSLATE_NOOP("orvex::ui::DomainMessages", "500: Internal server error"),
    QT_TRANSLATE_NOOP("orvex::ui::DomainMessages", "A status code left unhandled"),
    QT_TRANSLATE_NOOP("orvex::ui::DomainMessages", "COM call IDVBViewer2.EPGManager2.ImportEPG(xml) failed"),
    QT_TRANSLATE_NOOP("orvex::ui::DomainMessages", "Guide refused, old EPG kept"),
    QT_TRANSLATE_NOOP("orvex::ui::DomainMessages", "Out of memory"),
    // The Recording Service's connection test and client detection.
    QT_TRANSLATE_NOOP("orvex::ui::DomainMessages", "Error connecting!"),
    QT_TRANSLATE_NOOP("orvex::ui::DomainMessages", "Succes!"),
    QT_TRANSLATE_NOOP("orvex::ui::DomainMessages", "Get Error: %1 failed. GetLastError = %2"),
    QT_TRANSLATE_NOOP("orvex::ui::DomainMessages", "Please close running DVBViewer."),
    // The test e-mail.
    QT_TRANSLATE_NOOP("orvex::ui::DomainMessages", "Invalid SMTP server name \"%1\""),
    QT_TRANSLATE_NOOP("orvex::ui::DomainMessages", "Invalid SMTP port %1"),
    QT_TRANSLATE_NOOP("orvex::ui::DomainMessages", "Invalid TLS mode %1"),
    QT_TRANSLATE_NOOP("orvex::ui::DomainMessages", "Invalid sender E-mail address \"%1\""),
    QT_TRANSLATE_NOOP("orvex::ui::DomainMessages", "No recipient E-mail address"),
    QT_TRANSLATE_NOOP("orvex::ui::DomainMessages", "Invalid recipient E-mail address \"%1\""),
    QT_TRANSLATE_NOOP("orvex::ui::DomainMessages", "Cannot create the SMTP client"),
    QT_TRANSLATE_NOOP("orvex::ui::DomainMessages",
                      "SMTP %1: the server does not offer STARTTLS, so the login is not sent and the mail is not "
                      "sent"),
    // Starting the synchronizer and reading its LOG.
    QT_TRANSLATE_NOOP("orvex::ui::DomainMessages", "Syncronizer MUST reside in Orvex Data Folder"),
    QT_TRANSLATE_NOOP("orvex::ui::DomainMessages", "Syncronizer executable not found."),
    QT_TRANSLATE_NOOP("orvex::ui::DomainMessages", "Syncronizer.LOG not found."),
    QT_TRANSLATE_NOOP("orvex::ui::DomainMessages", "Reasons could be:"),
    QT_TRANSLATE_NOOP("orvex::ui::DomainMessages", "The Syncronizer failed to save it."),
    QT_TRANSLATE_NOOP("orvex::ui::DomainMessages", "Another instance of the Syncronizer is running"),
    QT_TRANSLATE_NOOP("orvex::ui::DomainMessages", "Unterminated quote in the parameters"),
    // The scheduled run's refusals; "The %1" names one of the paths below.
    QT_TRANSLATE_NOOP("orvex::ui::DomainMessages",
                      "The %1 \"%2\" holds a control character (such as a line break), which a scheduled run cannot "
                      "be given."),
    QT_TRANSLATE_NOOP("orvex::ui::DomainMessages",
                      "The %1 holds bytes that are not UTF-8 text, which a scheduled run cannot be given."),
    QT_TRANSLATE_NOOP("orvex::ui::DomainMessages", "The %1 \"%2\" is not an absolute path."),
    QT_TRANSLATE_NOOP("orvex::ui::DomainMessages",
                      "The parameters \"%1\" hold a character other than letters, digits, \"-\" and blanks."),
    QT_TRANSLATE_NOOP("orvex::ui::DomainMessages", "program path"),
    QT_TRANSLATE_NOOP("orvex::ui::DomainMessages", "data folder"),
    QT_TRANSLATE_NOOP("orvex::ui::DomainMessages", "runtime folder"),
    // The program's start: laying out the data folder, reading the settings and the OSD language.
    QT_TRANSLATE_NOOP("orvex::ui::DomainMessages", "The data folder %1 does not exist yet."),
    QT_TRANSLATE_NOOP("orvex::ui::DomainMessages", "Lay it out now with the shipped EPG formats and languages?"),
    QT_TRANSLATE_NOOP("orvex::ui::DomainMessages", "Could not lay out the data folder %1: %2"),
    QT_TRANSLATE_NOOP("orvex::ui::DomainMessages", "Could not access Data Folder/Config.ini"),
    QT_TRANSLATE_NOOP("orvex::ui::DomainMessages", "Orvex: Failed to load global Translation file: %1"),
    // Saving a format file and the settings, reading a language file.
    QT_TRANSLATE_NOOP("orvex::ui::DomainMessages", "Cannot write %1: %2"),
    QT_TRANSLATE_NOOP("orvex::ui::DomainMessages", "File does not exist: %1"),
    QT_TRANSLATE_NOOP("orvex::ui::DomainMessages", "Failed to Save Config File"),
};

} // namespace

// Expects the finished message with its values already filled in, not a form with placeholders.
// "Invalid SMTP port 99999", for example, belongs to the form "Invalid SMTP port %1" with 99999 as
// the varying part, and "Cannot write D:/a.xml: disk full" to "Cannot write %1: %2" with two of
// them. The format editor passes the what() text of a failed save this way. Use the result for
// display only: it may be in the window language, so code that logs or compares messages has to
// keep the std::string.
QString domainMessageText(const std::string& message)
{
    // fromStdString reads the bytes as UTF-8, which is also what QString::toStdString writes, so a
    // path with accented letters that went down to a lower layer comes back unchanged inside its
    // error text. Bytes that are not valid UTF-8 do not raise an error; they turn into replacement
    // characters. The whole array is handed over rather than one entry, because which form fits is
    // known only after comparing the text.
    return widgets::translatedMessage(kContext, kMessages, QString::fromStdString(message));
}

} // namespace orvex::ui
