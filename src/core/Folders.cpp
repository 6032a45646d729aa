/*
 * Builds the folder paths from one base folder and converts file paths between absolute and
 * data-relative form. The one-argument overloads use the process-wide folders, and the
 * two-argument ones work on any folder passed in. Nothing here creates or checks a folder.
 */
#include "core/Folders.h"

#include "core/StrStrings.h"
#include "platform/Platform.h"

namespace orvex {

Folders Folders::fromCommonAppData(std::string commonAppDataFolder)
{
    Folders f;
    commonAppDataFolder = platform::withTrailingSlash(std::move(commonAppDataFolder));
    f.m_commonAppDataFolder = commonAppDataFolder;
    f.m_dataFolder = commonAppDataFolder + "Orvex/";
    f.m_epgFormatsFolder = f.m_dataFolder + "EPGFormats/";
    f.m_languageFolder = f.m_dataFolder + "Language/";
    f.m_helpFolder = f.m_dataFolder + "Language/English/";
    return f;
}

Folders& folders()
{
    // Built on the first call only; callers share this one modifiable object.
    static Folders folders = Folders::fromCommonAppData(platform::commonAppDataFolder());
    return folders;
}

std::string makeDataRelative(const std::string& path, const std::string& dataFolder)
{
    // With "/d/Orvex/", the path "/d/Orvex/Language/a.xml" becomes "Language/a.xml"; the folder
    // itself becomes an empty text.
    if (!dataFolder.empty() && path.size() >= dataFolder.size() &&
        sameText(path.substr(0, dataFolder.size()), dataFolder))
        return path.substr(dataFolder.size());
    return path;
}

std::string expandDataRelative(const std::string& path, const std::string& dataFolder)
{
    return platform::isAbsolutePath(path) ? path : dataFolder + path;
}

std::string makeDataRelative(const std::string& path)
{
    return makeDataRelative(path, folders().m_dataFolder);
}

std::string expandDataRelative(const std::string& path)
{
    return expandDataRelative(path, folders().m_dataFolder);
}

} // namespace orvex
