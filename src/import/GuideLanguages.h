#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvex {

struct JobSettings;

// How many programmes carry each language, told by the lang of their first title.
struct GuideLanguageCounts {
    std::uint64_t m_programmes = 0;                // every programme counted, with a language or without
    std::map<std::string, std::uint64_t> m_byCode; // "de" for lang="de", "DE" or "de-AT"

    // Counts one programme; lang is its first title's lang attribute, empty when it has none.
    void add(std::string_view lang);
};

// A language file of the data folder and the ISO 639 code it declares.
struct LanguageFile {
    std::string fileName; // "German.xml"
    std::string code;     // "de"
};

// The language files in folder (ending in "/") that declare a code, by file name; an unreadable one is left out.
std::vector<LanguageFile> findLanguageFiles(const std::string& folder);

// The language file that fits more than half of the counted programmes when the job's file (compared ignoring case)
// is another one; nothing when the job's language fits, no file matches or too few programmes were counted.
std::optional<LanguageFile> suggestedFormatLanguage(const GuideLanguageCounts& counts,
                                                    const std::string& jobLanguageFile,
                                                    const std::vector<LanguageFile>& files);

// "Most programmes are in German; the format language German.xml matches them" when more than half of the counted
// programmes carry the code of a language file other than jobLanguageFile (compared ignoring case); empty when the
// job's language fits, no file matches or too few programmes were counted.
std::string formatLanguageHint(const GuideLanguageCounts& counts, const std::string& jobLanguageFile,
                               const std::vector<LanguageFile>& files);

// The languages of the first maxProgrammes programmes of the job's file, read with the job's engine; what was
// counted before a reading error is kept (a guide editor's hint needs no whole file).
GuideLanguageCounts sampleGuideLanguages(const std::string& fileName, const JobSettings& job,
                                         std::uint64_t maxProgrammes);

} // namespace orvex
