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
class TCustomInfoManager {
public:
    virtual ~TCustomInfoManager() = default;

    bool UseDescriptor = false;
    std::string Descriptor;

    // The display text without label (empty here), appended to out.
    virtual void AppendValue(std::string& out);
    virtual const std::string& GetDescriptor();
    std::string GetValue();
    // Empty when GetValue is empty; else the value, with GetDescriptor and a blank in front when UseDescriptor.
    std::string GetResult();
    // Appends GetResult to out, with a blank before it when out is not empty; returns whether it was not empty.
    bool AppendResult(std::string& out);

private:
    std::string FScratch;
};

// One value; the first occurrence in the programme wins.
class TSimpleInfoManager : public TCustomInfoManager {
public:
    std::string pValue;

    void AppendValue(std::string& out) override;
    void Add(std::string_view s);
    void InitializeForNewProgramme();
};

// The names of one credit role, joined as "A, B." with the singular or plural label.
class TCreditsManager : public TCustomInfoManager {
public:
    TTextList pValues;
    std::string PluralisDescriptor;

    // The names joined by ", " and ended by "."; empty when there are none.
    void AppendValue(std::string& out) override;
    // Descriptor for fewer than two names, else PluralisDescriptor.
    const std::string& GetDescriptor() override;
    void Add(std::string_view s);
    void InitializeForNewProgramme();
};

class TActorsManager : public TCreditsManager {
public:
    std::string ActorOutput = "#actor (#role)";

    // With a role the entry is ActorOutput with its first "#actor" and then its first "#role" replaced;
    // without one it is the actor's name alone.
    void Add2(std::string_view actor, std::string_view role);
};

// Flag bits of a programme; the bit numbers are also part of the XML delivery format.
enum TIconBit : int {
    ibNoAudio = 0,
    ibMono = 1,
    ibStereo = 2,
    ibDolby = 3,
    ibDolbyDigital = 4,
    ibSurround = 5,
    ibBilingual = 6,
    ibPreviouslyShown = 13,
    ibPremiere = 14,
    ibLastChance = 15,
    ibNew = 16,
    ibTeletextSubtitles = 17,
    ibOnscreenSubtitles = 18,
    ibDeafSignedSubtitles = 19,
    ibBlackAndWhite = 24
};

class TIconManager {
public:
    static constexpr int IconCount = 25;

    std::uint32_t pIcons = 0;
    std::array<std::string, IconCount> IconTexts;
    std::string DescriptorAudio, DescriptorSubtitles, DescriptorVideoColor;
    bool UseDescriptorAudio = false, UseDescriptorSubtitles = false, UseDescriptorVideoColor = false;

    void Add(int bit);
    bool Has(int bit) const { return (pIcons >> bit) & 1u; }
    void InitializeForNewProgramme() { pIcons = 0; }
    // The flag text of an item identifier (audio, last chance, new, premiere, previously shown, subtitles, video
    // colour); empty for
    // other identifiers and when the flag is not set.
    std::string GetIconText(int fmtID) const;
};

// The "date" element, shown with DateFormat when it is a full date.
class TDateManager : public TSimpleInfoManager {
public:
    std::string DateFormat = "dd-mm-yyyy";

    void AppendValue(std::string& out) override;
};

// "episode-num" of system xmltv_ns (season.episode.part, zero-based, each with an optional "/total").
class TEpisode_xmltv_nsManager : public TSimpleInfoManager {
public:
    std::string SeasonFormat, EpisodeFormat, PartFormat;
    std::string Delimiter, OutOfDelimiter;
    bool IgnoreSeason = false, IgnorePart = false, Subtract1Episode = false;

    void AppendValue(std::string& out) override;
    // The xmltv_ns decoding of value with this manager's patterns and switches.
    std::string DecodeXmltvNs(std::string_view value) const;
};

enum class TInterpretation : int { ipOnscreen = 0, ipXmltv_ns = 1 };

// "episode-num" of a system that the format file names; shown as it is or decoded as xmltv_ns.
class TOpenEpisodeManager : public TEpisode_xmltv_nsManager {
public:
    std::string System;
    TInterpretation Interpretation = TInterpretation::ipOnscreen;

    // Copies the patterns and switches of the xmltv_ns manager.
    void Assign(const TEpisode_xmltv_nsManager& e);
    void AppendValue(std::string& out) override;
};

// "rating" elements: values with their systems, filtered by the rating systems of the user's country.
class TRatingsManager : public TCreditsManager {
public:
    TTextList pSystems;
    std::vector<std::string> SystemCountry;
    int RatingOutput = 1; // 0 only systems of SystemCountry, 1 all
    int RatingFormat = 1; // 0 value, 1 value/system
    bool pIsPluralis = false;

    // Sets pIsPluralis.
    void AppendValue(std::string& out) override;
    const std::string& GetDescriptor() override;
    void Add2(std::string_view value, std::string_view system);
    void AddSystemCountry(const std::string& s);
    void InitializeForNewProgramme();
};

// The first "star-rating" value drawn as full and empty stars.
class TStarRatingManager : public TSimpleInfoManager {
public:
    std::string StarOff = "0";
    std::string StarON = "X";
    bool DoNormalizeStarRating = false;
    int NormalizeStarRatingToIndex = 3; // star count index + 2

    // The star text; the stripped value as it is when it cannot be read as got/outof.
    void AppendValue(std::string& out) override;
};

// The "length" element with its units.
class TLengthManager : public TSimpleInfoManager {
public:
    std::array<std::string, 3> Units; // words for minutes, hours, seconds
    std::string pUnit;

    void AppendValue(std::string& out) override;
    void Add2(std::string_view value, std::string_view units);
    void InitializeForNewProgramme();
};

// All "title" (or "sub-title") elements of a programme with their languages.
class TTitleManager {
public:
    virtual ~TTitleManager() = default;

    std::string LanguageFileLanguage;
    bool UseLanguageFromLanguageFile = false;
    TTextList pValues, pLanguages;

    // The first title, or with UseLanguageFromLanguageFile the first in LanguageFileLanguage when there is one.
    virtual void AssignValue(std::string& out);
    std::string GetValue();
    void Add2(std::string_view value, std::string_view lang);
    void InitializeForNewProgramme();

protected:
    // Index of the first entry whose language is LanguageFileLanguage; -1 when none or when selection is off.
    int LanguageMatch() const;
};

// All "desc" elements: the one in the language file's language, or all joined by CR LF.
class TDescriptionManager : public TTitleManager {
public:
    void AssignValue(std::string& out) override;
};

class TUrlManager {
public:
    std::string pURL;

    void Add(std::string_view url);
    void InitializeForNewProgramme() { pURL.clear(); }
};

// The date text of an XMLTV "date" value: a year as it is, a year and month as the month name and year, a full date
// with dateFormat; anything unreadable as it stands (stripped).
std::string FormatXMLTVDate(std::string_view value, const std::string& dateFormat);

} // namespace orvex
// NOLINTEND(misc-non-private-member-variables-in-classes)
