#include "core/Folders.h"

#include "core/StrStrings.h"
#include "platform/Platform.h"

namespace orvex {

TFolders TFolders::FromCommonAppData(std::string commonAppDataFolder)
{
    TFolders f;
    commonAppDataFolder = platform::withTrailingSlash(std::move(commonAppDataFolder));
    f.CommonAppDataFolder = commonAppDataFolder;
    f.DataFolder = commonAppDataFolder + "Orvex/";
    f.EPGFormatsFolder = f.DataFolder + "EPGFormats/";
    f.LanguageFolder = f.DataFolder + "Language/";
    f.HelpFolder = f.DataFolder + "Language/English/";
    return f;
}

TFolders& Folders()
{
    static TFolders folders = TFolders::FromCommonAppData(platform::CommonAppDataFolder());
    return folders;
}

std::string MakeDataRelative(const std::string& path, const std::string& dataFolder)
{
    if (!dataFolder.empty() && path.size() >= dataFolder.size() &&
        SameText(path.substr(0, dataFolder.size()), dataFolder))
        return path.substr(dataFolder.size());
    return path;
}

std::string ExpandDataRelative(const std::string& path, const std::string& dataFolder)
{
    return platform::IsAbsolutePath(path) ? path : dataFolder + path;
}

std::string MakeDataRelative(const std::string& path)
{
    return MakeDataRelative(path, Folders().DataFolder);
}

std::string ExpandDataRelative(const std::string& path)
{
    return ExpandDataRelative(path, Folders().DataFolder);
}

} // namespace orvex
