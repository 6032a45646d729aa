#pragma once

// Classes here still expose data members; remove this pair once they are private.
// NOLINTBEGIN(misc-non-private-member-variables-in-classes)

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/OrvexException.h"
#include "format/CategoryManager.h"
#include "format/InfoManagers.h"
#include "format/ItemIDs.h"
#include "xmltv/XMLTVTime.h"

namespace orvex {

struct TJobSettings;
class TStrStrings;

// The 16 places of the programme texts, in the order of the format file's "WhereToDisplay" entries.
enum TPlace : int {
    plStartOfTitle = 0,
    plEndOfTitle = 1,
    plStartOfSubtitle = 2,
    plEndOfSubtitle = 3,
    plStartParagraph1 = 4,
    plStartParagraph5 = 8,
    plStartOfDescription = 9,
    plEndOfDescription = 10,
    plEndParagraph1 = 11,
    plEndParagraph5 = 15
};
inline constexpr int PlaceCount = 16;

// A format, language or genre file that must exist is missing; the import run ends with FileNotFound.
class EMissingFile : public OrvexException {
public:
    using OrvexException::OrvexException;
};

// The programme being built: its managers, filled by the import while the programme is read, and the texts that
// Format builds from them as the job's format and language files place them. One instance serves a whole import
// run; InitializeForNewFile sets it up for each job, InitializeForNewProgramme resets it for each programme.
class TEPGParse {
public:
    // Format files are looked for in epgFormatsFolder and language files in languageFolder (both ending in "/").
    TEPGParse(std::string epgFormatsFolder, std::string languageFolder);

    std::array<std::vector<std::uint16_t>, PlaceCount> FFormat;
    std::string FSomeText;
    int CategoryAddedCount = 0;
    bool EnglishFileLoaded = false;

    std::string Title, Description, Event;
    TDateTime Start = 0, Duration = 0;
    std::string XMLTVID, strStart, strStop;
    int CharSet = 255;
    int Content = 0;
    int EventID = 0;
    int MoveSubtitleMode = 0; // 0 keep, 1 delete, 2 move to the start, 3 move to the end of the description

    TTitleManager manTitle, manEvent;
    TDescriptionManager manDescription;
    TSimpleInfoManager Country, EpisodeOnScreen, Language, OriginalLanguage, VideoAspect, VideoQuality;
    TActorsManager Actors;
    TCreditsManager Directors, Writers, Adapters, Producers, Presenters, Commentators, Guests, Composers, Editors;
    TIconManager IconManager;
    TDateManager Date;
    TCategoryManager Category;
    TEpisode_xmltv_nsManager Episode_xmltv_ns;
    TLengthManager ProgramLength;
    TRatingsManager Ratings;
    TStarRatingManager StarRating;
    TOpenEpisodeManager OpenEpisode;
    TUrlManager IconUrl, ReviewUrl;

    // Loads "English.xml" (first time only), then job.FormatLanguageFile, then job.FormatFile, and takes over the
    // job's selection switches and sub-title mode. A missing file raises EMissingFile with
    // RunErrorMessage(FileNotFound) + ": " + the name; a file that is not XML, or a "WhereToDisplay" entry that is
    // not a list of integers, raises the settings store's error.
    void InitializeForNewFile(const TJobSettings& job);
    // Content := 0 and every manager emptied.
    void InitializeForNewProgramme();
    // Builds Title, Event and Description and sets Content.
    void Format();

    // The text of one item; empty outside FirstItemID-LastItemID and for idNone.
    std::string GetItemText(int fmtID);
    // The texts of the items of one place joined with JoinWithBlank.
    std::string ItemsText(const std::vector<std::uint16_t>& list);
    // Appends ItemsText(list) to out, with a blank before it when both are not empty.
    void AppendItemsText(const std::vector<std::uint16_t>& list, std::string& out);

    // Copies the settings of a format file and a language file into the managers (exposed for the editor's preview
    // and for tests; InitializeForNewFile uses them).
    void ApplyFormatFile(const TStrStrings& format);
    void ApplyLanguageFile(const TStrStrings& language);
    void ApplyEnglishGenres(const TStrStrings& english);

private:
    std::string FEPGFormatsFolder, FLanguageFolder;

    std::string FBuffer, FLine; // reused for every programme

    TCustomInfoManager* LabelledManager(int fmtID);
    // Appends the text of one item to out, with a blank before it when both are not empty.
    void AppendItemText(int fmtID, std::string& out);
    // text := ItemsText(start) + text + ItemsText(end), joined with blanks.
    void Surround(std::string& text, int startPlace, int endPlace);
};

} // namespace orvex
// NOLINTEND(misc-non-private-member-variables-in-classes)
