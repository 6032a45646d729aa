#include "ui/MatchReasons.h"

#include <gtest/gtest.h>

#include "WindowControls.h"

namespace orvex::ui {
namespace {

QString R(const char* source)
{
    return test::Tr("orvex::ui::MatchReasons", source);
}

// The matcher's English reasons and warnings, put together from translated pieces; on an English desktop each
// comes back as it went in.
TEST(MatchReasons, ReasonsAndWarningsAreTranslatedPieceByPiece)
{
    const std::pair<std::string, QString> reasons[] = {
        {"same name", R("same name")},
        {"alias (id)", R("%1 (id)").arg(R("alias"))},
        {"same name without HD (id), other country",
         R("%1, other country").arg(R("%1 (id)").arg(R("same name without %1").arg("HD")))},
        {"a reason learnt later", "a reason learnt later"},
    };
    for (const auto& [reason, shown] : reasons)
        EXPECT_EQ(matchReasonText(reason), shown) << reason;

    const std::pair<std::string, QString> warnings[] = {
        {"Channel aliases: 3 line(s) of /data/ChannelAliases.txt skipped",
         R("Channel aliases: %1 line(s) of %2 skipped").arg("3", "/data/ChannelAliases.txt")},
        {"Channel map 50%25.csv not found; it is left out",
         R("Channel map %1 not found; it is left out").arg("50%25.csv")},
        {"Channel map x.csv cannot be read (Permission denied); it is left out",
         R("Channel map %1 cannot be read (%2); it is left out").arg("x.csv", "Permission denied")},
        {"Some other warning", "Some other warning"},
    };
    for (const auto& [warning, shown] : warnings)
        EXPECT_EQ(bestMatchWarningText(warning), shown) << warning;
}

} // namespace
} // namespace orvex::ui
