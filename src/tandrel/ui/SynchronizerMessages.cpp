/*
 * Turns the synchronizer's English messages into the window language at the moment they are
 * displayed. The table holds the known forms, with %1, %2 and %3 for the parts that vary, and the
 * shared helper in widgets gets the table, the translation context and the actual message. Since
 * messages arrive as finished text and not as codes, the table has to follow the wording used by
 * the code that produces them.
 */
#include "tandrel/ui/SynchronizerMessages.h"

#include <QCoreApplication>

#include <array>

#include "widgets/MessageTranslation.h"

namespace orvex::tandrel {

namespace {

// Must equal the context literal repeated in each table entry. The entries spell it out because
// Qt's extraction tool reads the source text and cannot follow a constant; QT_TRANSLATE_NOOP
// itself only marks the string and leaves it untranslated. With a different context here, the
// run-time lookup would miss the translations.
constexpr const char* kContext = "orvex::tandrel::SynchronizerMessages";

// One line each, as the synchronizer writes them, their varying parts as placeholders; a form that contains another
// comes before it.
constexpr std::array kMessages = {
    // The step that failed, what to do, and what became of channels.dat.
    QT_TRANSLATE_NOOP("orvex::tandrel::SynchronizerMessages", "Probling logging"),
    QT_TRANSLATE_NOOP("orvex::tandrel::SynchronizerMessages", "Problems reading: Tandrel.ini"),
    QT_TRANSLATE_NOOP("orvex::tandrel::SynchronizerMessages", "Problems reading: %1"),
    QT_TRANSLATE_NOOP("orvex::tandrel::SynchronizerMessages", "Problems in bakup channels.dat to channels.dat"),
    QT_TRANSLATE_NOOP("orvex::tandrel::SynchronizerMessages",
                      "Problems in renaming channelsOrvex.dat to channelsOrvex.bak"),
    QT_TRANSLATE_NOOP("orvex::tandrel::SynchronizerMessages", "Problems in bakup channels.dat to channelsOrvex.dat"),
    QT_TRANSLATE_NOOP("orvex::tandrel::SynchronizerMessages", "Problems reading channels.dat"),
    QT_TRANSLATE_NOOP("orvex::tandrel::SynchronizerMessages", "Problems setting EPGFlags"),
    QT_TRANSLATE_NOOP("orvex::tandrel::SynchronizerMessages", "Problems overwriting original channels.dat"),
    QT_TRANSLATE_NOOP("orvex::tandrel::SynchronizerMessages", "Problems logging channel names"),
    QT_TRANSLATE_NOOP("orvex::tandrel::SynchronizerMessages", "Recommended: %1"),
    QT_TRANSLATE_NOOP("orvex::tandrel::SynchronizerMessages",
                      "Delete the file Tandrel.ini and launch Tandrel.exe from Orvex Data Folder"),
    QT_TRANSLATE_NOOP("orvex::tandrel::SynchronizerMessages",
                      "You might want to manually restore channels.dat or channelsOrvex.dat from Orvex Data Folder"),
    QT_TRANSLATE_NOOP("orvex::tandrel::SynchronizerMessages", "Original channels.dat: %1"),
    QT_TRANSLATE_NOOP("orvex::tandrel::SynchronizerMessages", "OK"),
    QT_TRANSLATE_NOOP("orvex::tandrel::SynchronizerMessages", "Could be corrupted - OK if \"Access denied\" error"),
    QT_TRANSLATE_NOOP("orvex::tandrel::SynchronizerMessages", "Changed - new channels.dat file is saved successfully"),
    QT_TRANSLATE_NOOP("orvex::tandrel::SynchronizerMessages", "PROCESS STOPPED"),
    // Saving the synchronizer's LOG.
    QT_TRANSLATE_NOOP("orvex::tandrel::SynchronizerMessages", "Everything went just fine, but:"),
    QT_TRANSLATE_NOOP("orvex::tandrel::SynchronizerMessages", "Error on saving LOG file: "),
    // A failure's exception: its type ("EWriteError"), then its text.
    QT_TRANSLATE_NOOP("orvex::tandrel::SynchronizerMessages", "%1: Cannot create file \"%2\". %3"),
    QT_TRANSLATE_NOOP("orvex::tandrel::SynchronizerMessages", "%1: Cannot open file \"%2\". %3"),
    QT_TRANSLATE_NOOP("orvex::tandrel::SynchronizerMessages", "%1: Cannot read file \"%2\""),
    QT_TRANSLATE_NOOP("orvex::tandrel::SynchronizerMessages", "%1: Cannot write file \"%2\""),
    QT_TRANSLATE_NOOP("orvex::tandrel::SynchronizerMessages", "%1: '%2' is not a valid integer value"),
    QT_TRANSLATE_NOOP("orvex::tandrel::SynchronizerMessages",
                      "%1: Stream read error: the file is shorter than its 7-byte header"),
    QT_TRANSLATE_NOOP("orvex::tandrel::SynchronizerMessages",
                      "%1: Stream read error: partial record of %2 bytes at offset %3"),
    QT_TRANSLATE_NOOP("orvex::tandrel::SynchronizerMessages", "%1: Wrong File ID: %2, correct is: B2C2"),
};

} // namespace

// Table entries are matching keys as well as texts, so their spelling, "bakup" included, has to
// stay in step with the messages. Order counts too: "Problems reading: Tandrel.ini" stands before
// "Problems reading: %1", which would also fit it. As an example of the placeholders, in
// EReadError: Cannot read file "a.xml" the type stands at %1 and a.xml at %2.
QString synchronizerMessageText(const std::string& message)
{
    return widgets::translatedMessage(kContext, kMessages, QString::fromStdString(message));
}

} // namespace orvex::tandrel
