#include "ui/MatchReasons.h"

#include <gtest/gtest.h>

#include "WindowControls.h"

namespace orvex::ui {
namespace {

QString r(const char* source)
{
    return test::tr("orvex::ui::MatchReasons", source);
}

// The matcher's English reasons and warnings, put together from translated pieces; on an English desktop each
// comes back as it went in.
TEST(MatchReasons, ReasonsAndWarningsAreTranslatedPieceByPiece)
{
    const std::pair<std::string, QString> reasons[] = {
        {"same name", r("same name")},
        {"alias (id)", r("%1 (id)").arg(r("alias"))},
        {"same name without HD (id), other country",
         r("%1, other country").arg(r("%1 (id)").arg(r("same name without %1").arg("HD")))},
        {"a reason learnt later", "a reason learnt later"},
    };
    for (const auto& [reason, shown] : reasons)
        EXPECT_EQ(matchReasonText(reason), shown) << reason;

    const std::pair<std::string, QString> warnings[] = {
        {"Channel aliases: 3 line(s) of /data/ChannelAliases.txt skipped",
         r("Channel aliases: %1 line(s) of %2 skipped").arg("3", "/data/ChannelAliases.txt")},
        {"Channel map 50%25.csv not found; it is left out",
         r("Channel map %1 not found; it is left out").arg("50%25.csv")},
        {"Channel map x.csv cannot be read (Permission denied); it is left out",
         r("Channel map %1 cannot be read (%2); it is left out").arg("x.csv", "Permission denied")},
        {"Some other warning", "Some other warning"},
    };
    for (const auto& [warning, shown] : warnings)
        EXPECT_EQ(bestMatchWarningText(warning), shown) << warning;
}

} // namespace
} // namespace orvex::ui
