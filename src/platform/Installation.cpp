/*
 * Locates the shipped files and copies a folder tree without touching what is there. File system
 * errors come back as codes, not exceptions.
 */
#include "platform/Installation.h"

#include "platform/Platform.h"

#include <filesystem>
#include <system_error>

namespace orvex::platform {

std::string shippedFilesFolderFor(const std::string& executableFolder)
{
    // For example /usr/bin gives /usr/share/orvex; the ".." is removed from the text alone,
    // without looking at symbolic links.
    const std::filesystem::path installed =
        (std::filesystem::path(executableFolder) / ".." / "share" / "orvex").lexically_normal();
    std::error_code error;
    // An empty executable folder would leave a relative path, which depends on the working
    // directory.
    if (!executableFolder.empty() && std::filesystem::is_directory(installed, error))
        return installed.string() + "/";
    return ORVEX_SOURCE_DATA_DIR;
}

std::string shippedFilesFolder()
{
    return shippedFilesFolderFor(executableFolder());
}

bool copyMissingFiles(const std::string& source, const std::string& target, std::string* error)
{
    std::error_code code;
    std::filesystem::create_directories(target, code);
    // Without skip_existing the copy would end with an error at the first file the target already
    // has.
    if (!code)
        std::filesystem::copy(source, target,
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing,
                              code);
    if (code && error)
        *error = code.message();
    return !code;
}

} // namespace orvex::platform
