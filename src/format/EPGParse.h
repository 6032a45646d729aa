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

struct JobSettings;
class StrStrings;

// The 16 places of the programme texts, in the order of the format file's "WhereToDisplay" entries.
enum Place : int {
    PlStartOfTitle = 0,
    PlEndOfTitle = 1,
    PlStartOfSubtitle = 2,
    PlEndOfSubtitle = 3,
    PlStartParagraph1 = 4,
    PlStartParagraph5 = 8,
    PlStartOfDescription = 9,
    PlEndOfDescription = 10,
    PlEndParagraph1 = 11,
    PlEndParagraph5 = 15
};
inline constexpr int kPlaceCount = 16;

// A format, language or genre file that must exist is missing; the import run ends with FileNotFound.
class EMissingFile : public OrvexException {
public:
    using OrvexException::OrvexException;
};

// The programme being built: its managers, filled by the import while the programme is read, and the texts that
// Format builds from them as the job's format and language files place them. One instance serves a whole import
// run; InitializeForNewFile sets it up for each job, InitializeForNewProgramme resets it for each programme.
class EPGParse {
public:
    // Format files are looked for in epgFormatsFolder and language files in languageFolder (both ending in "/").
    EPGParse(std::string epgFormatsFolder, std::string languageFolder);

    std::array<std::vector<std::uint16_t>, kPlaceCount> m_format;
    std::string m_someText;
    int m_categoryAddedCount = 0;
    bool m_englishFileLoaded = false;

    std::string m_title, m_description, m_event;
    DateTime m_start = 0, m_duration = 0;
    std::string m_xmltvid, m_strStart, m_strStop;
    int m_charSet = 255;
    int m_content = 0;
    int m_eventID = 0;
    int m_moveSubtitleMode = 0; // 0 keep, 1 delete, 2 move to the start, 3 move to the end of the description

    TitleManager m_manTitle, m_manEvent;
    DescriptionManager m_manDescription;
    SimpleInfoManager m_country, m_episodeOnScreen, m_language, m_originalLanguage, m_videoAspect, m_videoQuality;
    ActorsManager m_actors;
    CreditsManager m_directors, m_writers, m_adapters, m_producers, m_presenters, m_commentators, m_guests, m_composers,
        m_editors;
    IconManager m_iconManager;
    DateManager m_date;
    CategoryManager m_category;
    EpisodeXmltvNsManager m_episodeXmltvNs;
    LengthManager m_programLength;
    RatingsManager m_ratings;
    StarRatingManager m_starRating;
    OpenEpisodeManager m_openEpisode;
    UrlManager m_iconUrl, m_reviewUrl;

    // Loads "English.xml" (first time only), then job.FormatLanguageFile, then job.FormatFile, and takes over the
    // job's selection switches and sub-title mode. A missing file raises EMissingFile with
    // runErrorMessage(FileNotFound) + ": " + the name; a file that is not XML, or a "WhereToDisplay" entry that is
    // not a list of integers, raises the settings store's error.
    void initializeForNewFile(const JobSettings& job);
    // Content := 0 and every manager emptied.
    void initializeForNewProgramme();
    // Builds Title, Event and Description and sets Content.
    void format();

    // The text of one item; empty outside FirstItemID-LastItemID and for idNone.
    std::string getItemText(int fmtID);
    // The texts of the items of one place joined with JoinWithBlank.
    std::string itemsText(const std::vector<std::uint16_t>& list);
    // Appends itemsText(list) to out, with a blank before it when both are not empty.
    void appendItemsText(const std::vector<std::uint16_t>& list, std::string& out);

    // Copies the settings of a format file and a language file into the managers (exposed for the editor's preview
    // and for tests; InitializeForNewFile uses them).
    void applyFormatFile(const StrStrings& format);
    void applyLanguageFile(const StrStrings& language);
    void applyEnglishGenres(const StrStrings& english);

private:
    std::string m_epgFormatsFolder, m_languageFolder;

    std::string m_buffer, m_line; // reused for every programme

    CustomInfoManager* labelledManager(int fmtID);
    // Appends the text of one item to out, with a blank before it when both are not empty.
    void appendItemText(int fmtID, std::string& out);
    // text := itemsText(start) + text + itemsText(end), joined with blanks.
    void surround(std::string& text, int startPlace, int endPlace);
};

} // namespace orvex
// NOLINTEND(misc-non-private-member-variables-in-classes)
