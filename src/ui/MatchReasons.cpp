/*
 * Turns the English reasons and warnings of the best-match run into the window language. Fixed
 * reasons are looked up whole; the others are taken apart from the end, and each part is put into
 * its own translated pattern. Warnings go through the shared message translation with a table of
 * patterns. Nothing is stored, and an unknown reason comes back as it was.
 */
#include "ui/MatchReasons.h"

#include <QCoreApplication>

#include <array>
#include <utility>

#include "widgets/MessageTranslation.h"

namespace orvex::ui {

namespace {

constexpr const char* kContext = "orvex::ui::MatchReasons";

QString translate(const char* source)
{
    return QCoreApplication::translate(kContext, source);
}

// The reasons without a part that varies, and the endings that the matcher adds to any of them.
constexpr std::array kReasons = {
    QT_TRANSLATE_NOOP("orvex::ui::MatchReasons", "same name"),
    QT_TRANSLATE_NOOP("orvex::ui::MatchReasons", "alias"),
    QT_TRANSLATE_NOOP("orvex::ui::MatchReasons", "same name, other country"),
    QT_TRANSLATE_NOOP("orvex::ui::MatchReasons", "same name without country"),
    QT_TRANSLATE_NOOP("orvex::ui::MatchReasons", "alias without country"),
    QT_TRANSLATE_NOOP("orvex::ui::MatchReasons", "name begins the same"),
    QT_TRANSLATE_NOOP("orvex::ui::MatchReasons", "shorter name"),
    QT_TRANSLATE_NOOP("orvex::ui::MatchReasons", "words contained"),
    QT_TRANSLATE_NOOP("orvex::ui::MatchReasons", "name with +"),
    QT_TRANSLATE_NOOP("orvex::ui::MatchReasons", "similar name"),
    QT_TRANSLATE_NOOP("orvex::ui::MatchReasons", "map"),
};
// Each pair holds the ending as it stands in the English reason and the pattern that puts the
// translated rest at %1, so a language can place the ending elsewhere.
constexpr std::array kEndings = {
    std::pair{" (id)", QT_TRANSLATE_NOOP("orvex::ui::MatchReasons", "%1 (id)")},
    std::pair{", other country", QT_TRANSLATE_NOOP("orvex::ui::MatchReasons", "%1, other country")},
};
constexpr const char* kWithout = "same name without ";

// Peels one ending per call. "alias (id), other country" loses ", other country", then " (id)",
// and "alias" is found in the table; the patterns are filled on the way back. The table comes
// first, so "same name, other country" is translated as a whole and not split.
QString reasonText(const QString& reason)
{
    for (const char* known : kReasons)
        if (reason == QLatin1String(known))
            return translate(known);
    for (const auto& [ending, pattern] : kEndings) {
        const QLatin1String end(ending);
        // A text that is nothing but an ending is not split, since no reason would be left for %1.
        if (reason.endsWith(end) && reason.size() > end.size())
            return translate(pattern).arg(reasonText(reason.chopped(end.size())));
    }
    // What follows the prefix is inserted untranslated: "same name without HD" keeps its HD. "same
    // name without country" never gets here, as the table has it.
    if (const QLatin1String without(kWithout); reason.startsWith(without))
        return QCoreApplication::translate("orvex::ui::MatchReasons", "same name without %1")
            .arg(reason.mid(without.size()));
    return reason;
}

// The warnings as the LOG has them, their varying parts as placeholders.
constexpr std::array kWarnings = {
    QT_TRANSLATE_NOOP("orvex::ui::MatchReasons", "Channel map %1 could not be downloaded; it is left out"),
    QT_TRANSLATE_NOOP("orvex::ui::MatchReasons",
                      "Channel map %1 could not be downloaded; the copy kept from before is used"),
    QT_TRANSLATE_NOOP("orvex::ui::MatchReasons", "Channel map %1 not found; it is left out"),
    QT_TRANSLATE_NOOP("orvex::ui::MatchReasons", "Channel map %1 cannot be read (%2); it is left out"),
    QT_TRANSLATE_NOOP("orvex::ui::MatchReasons", "Channel aliases: cannot read %1"),
    QT_TRANSLATE_NOOP("orvex::ui::MatchReasons", "Channel aliases: %1 line(s) of %2 skipped"),
};

} // namespace

QString bestMatchWarningText(const std::string& warning)
{
    return widgets::translatedMessage(kContext, kWarnings, QString::fromStdString(warning));
}

QString matchReasonText(const std::string& reason)
{
    return reasonText(QString::fromStdString(reason));
}

} // namespace orvex::ui
