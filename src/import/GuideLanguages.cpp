/*
 * Works out which language most programmes of a guide are in and, if the job's format language
 * file declares another, names one that fits. sampleGuideLanguages reads the head of a guide into
 * GuideLanguageCounts, findLanguageFiles collects the codes the language files declare, and
 * suggestedFormatLanguage compares the two; formatLanguageHint turns its answer into a sentence.
 * Codes are lowercased on both sides, in add and in findLanguageFiles, so the comparison can be a
 * plain string equality.
 */
#include "import/GuideLanguages.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/Jobs.h"
#include "core/StrStrings.h"
#include "xmltv/SaxDocument.h"

namespace orvex {

namespace {

// Fewer programmes than this tell nothing about a guide.
constexpr std::uint64_t kFewestProgrammes = 20;

// Changes only the bytes A to Z, whatever the locale, so the bytes of multi-byte UTF-8 characters
// in file names pass through unchanged.
std::string lowerAscii(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return lower;
}

// Ends the sample once enough programmes were seen.
struct SampleFull {};

} // namespace

void GuideLanguageCounts::add(std::string_view lang)
{
    // Counted before the code is looked at, so programmes without a language still weigh against a
    // majority.
    ++m_programmes;
    // Without a separator this is npos and substr keeps the whole text; "de-AT" gives 2 and so
    // "de".
    const std::size_t region = lang.find_first_of("-_");
    const std::string code = lowerAscii(lang.substr(0, region));
    if (!code.empty())
        ++m_byCode[code];
}

std::vector<LanguageFile> findLanguageFiles(const std::string& folder)
{
    std::vector<LanguageFile> files;
    std::error_code ec;
    // With the error code overload a folder that cannot be opened gives an empty loop, and so an
    // empty list, instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (lowerAscii(entry.path().extension().string()) != ".xml" || !entry.is_regular_file(ec))
            continue;
        try {
            StrStrings language;
            language.m_allowEmptyValues = true;
            language.loadFromXMLFile(entry.path().string());
            std::string code = lowerAscii(language.getStrValue("Misc", "Language (2 letters, ISO 639)"));
            if (!code.empty())
                files.push_back({entry.path().filename().string(), std::move(code)});
        } catch (const std::exception&) {
            // A broken language file gives no hint; the import itself reports it when a job uses it.
        }
    }
    // Directory order is unspecified; sorting makes the same file win each time when several
    // declare one code.
    std::sort(files.begin(), files.end(),
              [](const LanguageFile& a, const LanguageFile& b) { return a.fileName < b.fileName; });
    return files;
}

std::optional<LanguageFile> suggestedFormatLanguage(const GuideLanguageCounts& counts,
                                                    const std::string& jobLanguageFile,
                                                    const std::vector<LanguageFile>& files)
{
    if (counts.m_programmes < kFewestProgrammes)
        return std::nullopt;
    for (const auto& entry : counts.m_byCode) {
        // A named copy: lambdas cannot capture a structured binding in every compiler the build supports.
        const auto& code = entry.first;
        // Exactly half is not enough: 50 of 100 gives 100 <= 100 and is skipped, 51 passes. Two
        // codes cannot both pass, so the first that does decides the result.
        if (entry.second * 2 <= counts.m_programmes)
            continue;
        const std::string jobFile = lowerAscii(jobLanguageFile);
        // Asked before a match is searched, because several files may declare the same code and a
        // job using the second of them already fits.
        const auto jobFits = std::any_of(files.begin(), files.end(), [&](const LanguageFile& f) {
            return f.code == code && lowerAscii(f.fileName) == jobFile;
        });
        if (jobFits)
            return std::nullopt;
        const auto match =
            std::find_if(files.begin(), files.end(), [&](const LanguageFile& f) { return f.code == code; });
        if (match == files.end())
            return std::nullopt;
        return *match;
    }
    return std::nullopt;
}

std::string formatLanguageHint(const GuideLanguageCounts& counts, const std::string& jobLanguageFile,
                               const std::vector<LanguageFile>& files)
{
    const std::optional<LanguageFile> match = suggestedFormatLanguage(counts, jobLanguageFile, files);
    if (!match)
        return {};
    const std::string name = std::filesystem::path(match->fileName).stem().string();
    return "Most programmes are in " + name + "; the format language " + match->fileName + " matches them";
}

GuideLanguageCounts sampleGuideLanguages(const std::string& fileName, const JobSettings& job,
                                         std::uint64_t maxProgrammes)
{
    GuideLanguageCounts counts;
    std::unique_ptr<AbstractSaxXMLDocument> reader = createXMLTVReader(job);
    reader->m_fileName = fileName;
    int depth = 0;
    bool titleSeen = false;
    std::string lang;
    reader->m_onParseStartElement = [&](AbstractSaxXMLDocument&, std::string_view name,
                                        const SaxAttributes& attributes) {
        ++depth;
        // The root element is depth 1, so a programme is depth 2 and its title depth 3.
        if (depth == 2 && name == "programme") {
            titleSeen = false;
            lang.clear();
        } else if (depth == 3 && name == "title" && !titleSeen) {
            titleSeen = true;
            lang = attributes.values("lang");
        }
    };
    reader->m_onParseEndElement = [&](AbstractSaxXMLDocument&, std::string_view name) {
        if (depth == 2 && name == "programme") {
            // Counted at the end tag, when the first title, if there is one, has been seen.
            counts.add(lang);
            // Throwing is how the parse is left early; SampleFull is no std::exception, hence its
            // own catch clause below.
            if (counts.m_programmes >= maxProgrammes)
                throw SampleFull{};
        }
        --depth;
    };
    try {
        reader->parseXML();
    } catch (const SampleFull&) {
    } catch (const std::exception&) {
        // A file that cannot be read (yet) gives what was counted; the import reports the file itself.
    }
    return counts;
}

} // namespace orvex
