#pragma once

// Classes here still expose data members; remove this pair once they are private.
// NOLINTBEGIN(misc-non-private-member-variables-in-classes)

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "format/FormatText.h"

namespace orvex {

// The information managers collect one kind of programme information while a programme is read and turn it into
// its display text. They hold no file access: the formatter fills their settings from the format and language
// files. Texts are passed as read; odd content never raises, it falls back to the raw text or to empty text.

// Base of the managers whose text may carry a descriptor (a label such as "Director:").
class CustomInfoManager {
public:
    virtual ~CustomInfoManager() = default;

    bool m_useDescriptor = false;
    std::string m_descriptor;

    // The display text without label (empty here), appended to out.
    virtual void appendValue(std::string& out);
    virtual const std::string& getDescriptor();
    std::string getValue();
    // Empty when GetValue is empty; else the value, with GetDescriptor and a blank in front when UseDescriptor.
    std::string getResult();
    // Appends GetResult to out, with a blank before it when out is not empty; returns whether it was not empty.
    bool appendResult(std::string& out);

private:
    std::string m_scratch;
};

// One value; the first occurrence in the programme wins.
class SimpleInfoManager : public CustomInfoManager {
public:
    std::string m_pValue;

    void appendValue(std::string& out) override;
    void add(std::string_view s);
    void initializeForNewProgramme();
};

// The names of one credit role, joined as "A, B." with the singular or plural label.
class CreditsManager : public CustomInfoManager {
public:
    TextList m_pValues;
    std::string m_pluralisDescriptor;

    // The names joined by ", " and ended by "."; empty when there are none.
    void appendValue(std::string& out) override;
    // Descriptor for fewer than two names, else PluralisDescriptor.
    const std::string& getDescriptor() override;
    void add(std::string_view s);
    void initializeForNewProgramme();
};

class ActorsManager : public CreditsManager {
public:
    std::string m_actorOutput = "#actor (#role)";

    // With a role the entry is ActorOutput with its first "#actor" and then its first "#role" replaced;
    // without one it is the actor's name alone.
    void add2(std::string_view actor, std::string_view role);
};

// Flag bits of a programme; the bit numbers are also part of the XML delivery format.
enum IconBit : int {
    IbNoAudio = 0,
    IbMono = 1,
    IbStereo = 2,
    IbDolby = 3,
    IbDolbyDigital = 4,
    IbSurround = 5,
    IbBilingual = 6,
    IbPreviouslyShown = 13,
    IbPremiere = 14,
    IbLastChance = 15,
    IbNew = 16,
    IbTeletextSubtitles = 17,
    IbOnscreenSubtitles = 18,
    IbDeafSignedSubtitles = 19,
    IbBlackAndWhite = 24
};

class IconManager {
public:
    static constexpr int kIconCount = 25;

    std::uint32_t m_pIcons = 0;
    std::array<std::string, kIconCount> m_iconTexts;
    std::string m_descriptorAudio, m_descriptorSubtitles, m_descriptorVideoColor;
    bool m_useDescriptorAudio = false, m_useDescriptorSubtitles = false, m_useDescriptorVideoColor = false;

    void add(int bit);
    bool has(int bit) const { return (m_pIcons >> bit) & 1u; }
    void initializeForNewProgramme() { m_pIcons = 0; }
    // The flag text of an item identifier (audio, last chance, new, premiere, previously shown, subtitles, video
    // colour); empty for
    // other identifiers and when the flag is not set.
    std::string getIconText(int fmtID) const;
};

// The "date" element, shown with DateFormat when it is a full date.
class DateManager : public SimpleInfoManager {
public:
    std::string dateFormat = "dd-mm-yyyy";

    void appendValue(std::string& out) override;
};

// "episode-num" of system xmltv_ns (season.episode.part, zero-based, each with an optional "/total").
class EpisodeXmltvNsManager : public SimpleInfoManager {
public:
    std::string m_seasonFormat, m_episodeFormat, m_partFormat;
    std::string m_delimiter, m_outOfDelimiter;
    bool m_ignoreSeason = false, m_ignorePart = false, m_subtract1Episode = false;

    void appendValue(std::string& out) override;
    // The xmltv_ns decoding of value with this manager's patterns and switches.
    std::string decodeXmltvNs(std::string_view value) const;
};

enum class Interpretation : int { Onscreen = 0, XmltvNs = 1 };

// "episode-num" of a system that the format file names; shown as it is or decoded as xmltv_ns.
class OpenEpisodeManager : public EpisodeXmltvNsManager {
public:
    std::string m_system;
    Interpretation m_interpretation = Interpretation::Onscreen;

    // Copies the patterns and switches of the xmltv_ns manager.
    void assign(const EpisodeXmltvNsManager& e);
    void appendValue(std::string& out) override;
};

// "rating" elements: values with their systems, filtered by the rating systems of the user's country.
class RatingsManager : public CreditsManager {
public:
    TextList m_pSystems;
    std::vector<std::string> m_systemCountry;
    int m_ratingOutput = 1; // 0 only systems of SystemCountry, 1 all
    int m_ratingFormat = 1; // 0 value, 1 value/system
    bool m_pIsPluralis = false;

    // Sets pIsPluralis.
    void appendValue(std::string& out) override;
    const std::string& getDescriptor() override;
    void add2(std::string_view value, std::string_view system);
    void addSystemCountry(const std::string& s);
    void initializeForNewProgramme();
};

// The first "star-rating" value drawn as full and empty stars.
class StarRatingManager : public SimpleInfoManager {
public:
    std::string starOff = "0";
    std::string starON = "X";
    bool doNormalizeStarRating = false;
    int normalizeStarRatingToIndex = 3; // star count index + 2

    // The star text; the stripped value as it is when it cannot be read as got/outof.
    void appendValue(std::string& out) override;
};

// The "length" element with its units.
class LengthManager : public SimpleInfoManager {
public:
    std::array<std::string, 3> m_units; // words for minutes, hours, seconds
    std::string m_pUnit;

    void appendValue(std::string& out) override;
    void add2(std::string_view value, std::string_view units);
    void initializeForNewProgramme();
};

// All "title" (or "sub-title") elements of a programme with their languages.
class TitleManager {
public:
    virtual ~TitleManager() = default;

    std::string m_languageFileLanguage;
    bool m_useLanguageFromLanguageFile = false;
    TextList m_pValues, m_pLanguages;

    // The first title, or with UseLanguageFromLanguageFile the first in LanguageFileLanguage when there is one.
    virtual void assignValue(std::string& out);
    std::string getValue();
    void add2(std::string_view value, std::string_view lang);
    void initializeForNewProgramme();

protected:
    // Index of the first entry whose language is LanguageFileLanguage; -1 when none or when selection is off.
    int languageMatch() const;
};

// All "desc" elements: the one in the language file's language, or all joined by CR LF.
class DescriptionManager : public TitleManager {
public:
    void assignValue(std::string& out) override;
};

class UrlManager {
public:
    std::string m_pURL;

    void add(std::string_view url);
    void initializeForNewProgramme() { m_pURL.clear(); }
};

// The date text of an XMLTV "date" value: a year as it is, a year and month as the month name and year, a full date
// with dateFormat; anything unreadable as it stands (stripped).
std::string formatXMLTVDate(std::string_view value, const std::string& dateFormat);

} // namespace orvex
// NOLINTEND(misc-non-private-member-variables-in-classes)
