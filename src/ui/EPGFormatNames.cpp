/*
 * Turns the ids of information pieces and the numbers of places into captions in the window
 * language. The format library supplies plain names, and these serve as translation keys under one
 * context. The table of marked strings is there for Qt's extraction tool alone; no code reads it
 * at run time. A caption is therefore translated only while the library's name, the marked string
 * and the context agree letter for letter.
 */
#include "ui/EPGFormatNames.h"

#include <QCoreApplication>

#include "format/EPGParse.h"
#include "format/FormatFiles.h"

namespace orvex::ui {

namespace {

// The same text is written out in each QT_TRANSLATE_NOOP, because lupdate reads literals. If the
// two differ, translate() finds no entry and returns the untranslated name.
constexpr const char kContext[] = "orvex::ui::EPGFormatNames";

// The names the format library gives, marked here for translation (the library itself has no Qt).
[[maybe_unused]] constexpr const char* kNames[] = {
    QT_TRANSLATE_NOOP("orvex::ui::EPGFormatNames", "Actors (Cast)"),
    QT_TRANSLATE_NOOP("orvex::ui::EPGFormatNames", "Adapters"),
    QT_TRANSLATE_NOOP("orvex::ui::EPGFormatNames", "Audio"),
    QT_TRANSLATE_NOOP("orvex::ui::EPGFormatNames", "Category (Genre)"),
    QT_TRANSLATE_NOOP("orvex::ui::EPGFormatNames", "Commentators"),
    QT_TRANSLATE_NOOP("orvex::ui::EPGFormatNames", "Composers"),
    QT_TRANSLATE_NOOP("orvex::ui::EPGFormatNames", "Country"),
    QT_TRANSLATE_NOOP("orvex::ui::EPGFormatNames", "Date"),
    QT_TRANSLATE_NOOP("orvex::ui::EPGFormatNames", "Directors"),
    QT_TRANSLATE_NOOP("orvex::ui::EPGFormatNames", "Editors"),
    QT_TRANSLATE_NOOP("orvex::ui::EPGFormatNames", "Episode ()"),
    QT_TRANSLATE_NOOP("orvex::ui::EPGFormatNames", "Episode (onscreen)"),
    QT_TRANSLATE_NOOP("orvex::ui::EPGFormatNames", "Episode (xmltv_ns)"),
    QT_TRANSLATE_NOOP("orvex::ui::EPGFormatNames", "Guests"),
    QT_TRANSLATE_NOOP("orvex::ui::EPGFormatNames", "Language"),
    QT_TRANSLATE_NOOP("orvex::ui::EPGFormatNames", "Last Chance"),
    QT_TRANSLATE_NOOP("orvex::ui::EPGFormatNames", "Length"),
    QT_TRANSLATE_NOOP("orvex::ui::EPGFormatNames", "New"),
    QT_TRANSLATE_NOOP("orvex::ui::EPGFormatNames", "Original Language"),
    QT_TRANSLATE_NOOP("orvex::ui::EPGFormatNames", "Premiere"),
    QT_TRANSLATE_NOOP("orvex::ui::EPGFormatNames", "Presenters"),
    QT_TRANSLATE_NOOP("orvex::ui::EPGFormatNames", "Previously Shown"),
    QT_TRANSLATE_NOOP("orvex::ui::EPGFormatNames", "Producers"),
    QT_TRANSLATE_NOOP("orvex::ui::EPGFormatNames", "Rating"),
    QT_TRANSLATE_NOOP("orvex::ui::EPGFormatNames", "Some Text"),
    QT_TRANSLATE_NOOP("orvex::ui::EPGFormatNames", "Star Rating"),
    QT_TRANSLATE_NOOP("orvex::ui::EPGFormatNames", "Subtitles"),
    QT_TRANSLATE_NOOP("orvex::ui::EPGFormatNames", "Video Aspect"),
    QT_TRANSLATE_NOOP("orvex::ui::EPGFormatNames", "Video Color B/W"),
    QT_TRANSLATE_NOOP("orvex::ui::EPGFormatNames", "Video Quality"),
    QT_TRANSLATE_NOOP("orvex::ui::EPGFormatNames", "Writers"),
    QT_TRANSLATE_NOOP("orvex::ui::EPGFormatNames", "Start Of Title"),
    QT_TRANSLATE_NOOP("orvex::ui::EPGFormatNames", "End Of Title"),
    QT_TRANSLATE_NOOP("orvex::ui::EPGFormatNames", "Start Of Subtitle"),
    QT_TRANSLATE_NOOP("orvex::ui::EPGFormatNames", "End Of Subtitle"),
    QT_TRANSLATE_NOOP("orvex::ui::EPGFormatNames", "Start Of Description"),
    QT_TRANSLATE_NOOP("orvex::ui::EPGFormatNames", "End Of Description"),
    QT_TRANSLATE_NOOP("orvex::ui::EPGFormatNames", "StartParagraph%1"),
    QT_TRANSLATE_NOOP("orvex::ui::EPGFormatNames", "EndParagraph%1"),
};

} // namespace

QString pieceCaption(int id)
{
    // A null name becomes an empty caption, and PlacesTree::addPiece uses that to turn an unknown
    // id away.
    const char* name = editorItemName(id);
    return name ? QCoreApplication::translate(kContext, name) : QString();
}

QString placeCaption(int place)
{
    // The five paragraph places share one translated pattern, and the distance from the first one
    // plus 1 fills %1: the place two after PlStartParagraph1 gives "StartParagraph3". This needs
    // the five constants to be consecutive.
    if (place >= PlStartParagraph1 && place <= PlStartParagraph5)
        return QCoreApplication::translate(kContext, "StartParagraph%1").arg(place - PlStartParagraph1 + 1);
    // Same rule for the end places, counted from PlEndParagraph1.
    if (place >= PlEndParagraph1 && place <= PlEndParagraph5)
        return QCoreApplication::translate(kContext, "EndParagraph%1").arg(place - PlEndParagraph1 + 1);
    // The string is held in a local so that the pointer from c_str() stays valid during the
    // translation.
    const std::string name = placeName(place);
    return name.empty() ? QString() : QCoreApplication::translate(kContext, name.c_str());
}

} // namespace orvex::ui
