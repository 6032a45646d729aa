#include "format/EPGParse.h"

#include <utility>

#include "core/Jobs.h"
#include "core/OrvexException.h"
#include "core/RunError.h"
#include "core/StrStrings.h"
#include "format/FormatText.h"
#include "platform/Platform.h"
#include "text/Trim.h"
#include "xmltv/StringHelpers.h"

namespace orvex {

namespace {

// The full name of a file that must exist; a missing one raises EMissingFile with the name as given.
std::string requireFile(const std::string& folder, const std::string& name)
{
    std::string fullName = folder + name;
    if (!platform::fileExists(fullName))
        throw EMissingFile(runErrorMessage(RunError::FileNotFound) + ": " + name);
    return fullName;
}

void loadStore(StrStrings& store, const std::string& fullName)
{
    store.m_allowEmptyValues = true;
    store.loadFromXMLFile(fullName);
}

// Appends one paragraph line: its text and a line break, unless the text is itself exactly a line break.
void appendParagraph(std::string& block, const std::string& text)
{
    if (text.empty())
        return;
    block += text;
    if (text != "\r\n")
        block += "\r\n";
}

} // namespace

EPGParse::EPGParse(std::string epgFormatsFolder, std::string languageFolder)
    : m_epgFormatsFolder(std::move(epgFormatsFolder)), m_languageFolder(std::move(languageFolder))
{
    m_category.m_useDescriptor = true;
    initializeForNewProgramme();
}

void EPGParse::initializeForNewFile(const JobSettings& job)
{
    if (!m_englishFileLoaded) {
        StrStrings english;
        loadStore(english, requireFile(m_languageFolder, "English.xml"));
        applyEnglishGenres(english);
        m_englishFileLoaded = true;
    }
    const std::string languageName = requireFile(m_languageFolder, job.formatLanguageFile);
    const std::string formatName = requireFile(m_epgFormatsFolder, job.formatFile);
    StrStrings language, format;
    loadStore(language, languageName);
    loadStore(format, formatName);
    applyLanguageFile(language);
    applyFormatFile(format);

    m_manTitle.m_useLanguageFromLanguageFile = job.titleSelect;
    m_manEvent.m_useLanguageFromLanguageFile = job.subtitleSelect;
    m_manDescription.m_useLanguageFromLanguageFile = job.descriptionSelect;
    m_moveSubtitleMode = job.xmltvSubtitleMoveIndex;
    m_category.initializeForNewFile();
    initializeForNewProgramme();
}

void EPGParse::initializeForNewProgramme()
{
    m_content = 0;
    m_manTitle.initializeForNewProgramme();
    m_manEvent.initializeForNewProgramme();
    m_manDescription.initializeForNewProgramme();
    for (SimpleInfoManager* m :
         {&m_country, &m_episodeOnScreen, &m_language, &m_originalLanguage, &m_videoAspect, &m_videoQuality,
          static_cast<SimpleInfoManager*>(&m_date), static_cast<SimpleInfoManager*>(&m_episodeXmltvNs),
          static_cast<SimpleInfoManager*>(&m_starRating), static_cast<SimpleInfoManager*>(&m_openEpisode)})
        m->initializeForNewProgramme();
    for (CreditsManager* m : {static_cast<CreditsManager*>(&m_actors), &m_directors, &m_writers, &m_adapters,
                              &m_producers, &m_presenters, &m_commentators, &m_guests, &m_composers, &m_editors})
        m->initializeForNewProgramme();
    m_iconManager.initializeForNewProgramme();
    m_category.initializeForNewProgramme();
    m_programLength.initializeForNewProgramme();
    m_ratings.initializeForNewProgramme();
    m_iconUrl.initializeForNewProgramme();
    m_reviewUrl.initializeForNewProgramme();
}

CustomInfoManager* EPGParse::labelledManager(int fmtID)
{
    switch (fmtID) {
    case IdActors: return &m_actors;
    case IdAdapters: return &m_adapters;
    case IdCategory: return &m_category;
    case IdCommentators: return &m_commentators;
    case IdCountry: return &m_country;
    case IdDate: return &m_date;
    case IdDirectors: return &m_directors;
    case IdEpisodeOnScreen: return &m_episodeOnScreen;
    case IdGuests: return &m_guests;
    case IdLanguage: return &m_language;
    case IdLength: return &m_programLength;
    case IdOriginalLanguage: return &m_originalLanguage;
    case IdPresenters: return &m_presenters;
    case IdProducers: return &m_producers;
    case IdRating: return &m_ratings;
    case IdStarRating: return &m_starRating;
    case IdVideoAspect: return &m_videoAspect;
    case IdVideoQuality: return &m_videoQuality;
    case IdWriters: return &m_writers;
    case IdEpisodeXmltvNs: return &m_episodeXmltvNs;
    case IdComposers: return &m_composers;
    case IdEditors: return &m_editors;
    case IdOpenEpisode: return &m_openEpisode;
    default: return nullptr;
    }
}

std::string EPGParse::getItemText(int fmtID)
{
    std::string text;
    appendItemText(fmtID, text);
    return text;
}

void EPGParse::appendItemText(int fmtID, std::string& out)
{
    auto append = [&out](const std::string& text) {
        if (text.empty())
            return;
        if (!out.empty())
            out += ' ';
        out += text;
    };
    switch (fmtID) {
    case IdSomeText: append(m_someText); return;
    case IdAudio:
    case IdLastChance:
    case IdNew:
    case IdPremiere:
    case IdPreviouslyShown:
    case IdSubtitles:
    case IdVideoColor: append(m_iconManager.getIconText(fmtID)); return;
    case IdCategory:
        m_category.appendResult(out);
        m_content = m_category.m_contentFound;
        return;
    default:
        if (CustomInfoManager* manager = labelledManager(fmtID))
            manager->appendResult(out);
    }
}

std::string EPGParse::itemsText(const std::vector<std::uint16_t>& list)
{
    std::string text;
    appendItemsText(list, text);
    return text;
}

void EPGParse::appendItemsText(const std::vector<std::uint16_t>& list, std::string& out)
{
    for (const std::uint16_t id : list)
        appendItemText(id, out);
}

void EPGParse::surround(std::string& text, int startPlace, int endPlace)
{
    const auto& start = m_format[static_cast<std::size_t>(startPlace)];
    const auto& end = m_format[static_cast<std::size_t>(endPlace)];
    if (start.empty() && end.empty())
        return;
    m_buffer.clear();
    appendItemsText(start, m_buffer);
    if (!text.empty()) {
        if (!m_buffer.empty())
            m_buffer += ' ';
        m_buffer += text;
    }
    appendItemsText(end, m_buffer);
    text.swap(m_buffer);
}

namespace {

void stripInPlace(std::string& s)
{
    const std::string_view stripped = text::trimSpaceAndControls(s);
    if (stripped.size() == s.size())
        return;
    const std::size_t first = static_cast<std::size_t>(stripped.data() - s.data());
    s.erase(first + stripped.size());
    s.erase(0, first);
}

} // namespace

void EPGParse::format()
{
    m_manEvent.assignValue(m_event);
    m_manTitle.assignValue(m_title);
    m_manDescription.assignValue(m_description);

    if (!m_event.empty()) {
        if ((m_moveSubtitleMode == 2 || m_moveSubtitleMode == 3) &&
            std::string_view("!,.:;?").find(m_event.back()) == std::string_view::npos)
            m_event += '.';
        if (m_moveSubtitleMode == 2)
            m_description = joinWithBlank(m_event, m_description);
        else if (m_moveSubtitleMode == 3)
            m_description = joinWithBlank(m_description, m_event);
        if (m_moveSubtitleMode > 0)
            m_event.clear();
    }

    surround(m_title, PlStartOfTitle, PlEndOfTitle);
    stripInPlace(m_title);
    surround(m_event, PlStartOfSubtitle, PlEndOfSubtitle);
    stripInPlace(m_event);
    surround(m_description, PlStartOfDescription, PlEndOfDescription);

    // Header lines, the description, then footer lines; each paragraph line ends with a line break.
    m_buffer.clear();
    std::string& line = m_line;
    for (int place = PlStartParagraph1; place <= PlStartParagraph5; ++place)
        if (!m_format[place].empty()) {
            line.clear();
            appendItemsText(m_format[place], line);
            appendParagraph(m_buffer, line);
        }
    if (!m_buffer.empty()) {
        m_buffer += m_description;
        m_description.swap(m_buffer);
    }
    bool footer = false;
    for (int place = PlEndParagraph1; place <= PlEndParagraph5; ++place)
        if (!m_format[place].empty()) {
            line.clear();
            appendItemsText(m_format[place], line);
            if (line.empty())
                continue;
            if (!footer && !m_description.empty())
                m_description += "\r\n";
            footer = true;
            appendParagraph(m_description, line);
        }

    if (m_categoryAddedCount == 0 && m_category.m_searchETSI) {
        m_category.m_contentFound = 0;
        m_category.tryFindETSI();
        m_content = m_category.m_contentFound;
    }
}

} // namespace orvex
