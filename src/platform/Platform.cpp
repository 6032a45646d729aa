#include "platform/Platform.h"
#include "platform/PartialFile.h"
#include "platform/Process.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

namespace orvex::platform {

namespace {

std::string env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

} // namespace

std::string commonAppDataFolder()
{
    if (std::string dir = env("ORVEX_COMMON_APPDATA"); !dir.empty())
        return withTrailingSlash(dir);
    if (std::string dir = env("XDG_DATA_HOME"); !dir.empty())
        return withTrailingSlash(dir);
    if (std::string home = env("HOME"); !home.empty())
        return withTrailingSlash(home) + ".local/share/";
    return {};
}

bool isAbsolutePath(const std::string& path)
{
    return !path.empty() && path.front() == '/';
}

std::string withTrailingSlash(std::string folder)
{
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

std::string computerName()
{
    char name[HOST_NAME_MAX + 1] = {};
    if (gethostname(name, sizeof name) != 0)
        return {};
    std::string result(name);
    result = result.substr(0, result.find('.'));
    return result.substr(0, 15);
}

bool hasDisplay()
{
    return !env("DISPLAY").empty() || !env("WAYLAND_DISPLAY").empty();
}

std::string processCommandLine(int argc, char** argv)
{
    std::string line;
    for (int i = 0; i < argc; ++i) {
        if (i > 0)
            line += ' ';
        line += argv[i];
    }
    return line;
}

std::string executablePath()
{
    char buffer[PATH_MAX] = {};
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0)
        return {};
    return std::string(buffer, static_cast<size_t>(length));
}

std::string executableFolder()
{
    const std::string path = executablePath();
    return path.substr(0, path.rfind('/') + 1);
}

void setCurrentThreadPriority(int priority)
{
    // Linux threads carry their own nice value; only lowering the priority needs no privilege.
    static constexpr int kNice[] = {19, 15, 5, 0, 0, 0, 0};
    if (priority < 0 || priority > 6)
        return;
    const int nice = kNice[priority];
    if (nice > 0)
        setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), nice);
}

bool writeFileAtomically(const std::string& fileName, const std::string& data, std::string* error)
{
    return writeFileAtomically(fileName, data, PartialFile::Options{}, error);
}

bool writeFileAtomically(const std::string& fileName, const std::string& data, PartialFile::Options options,
                         std::string* error)
{
    PartialFile file(fileName, options);
    if (file.open(nullptr) && file.write(data.data(), data.size(), nullptr) && file.commit(nullptr))
        return true;
    if (error)
        *error = std::strerror(file.lastError());
    return false;
}

std::optional<std::string> readWholeFile(const std::string& fileName, std::string* error)
{
    std::ifstream in(fileName, std::ios::binary);
    if (!in) {
        if (error)
            *error = std::strerror(errno);
        return std::nullopt;
    }
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad()) {
        if (error)
            *error = "read error";
        return std::nullopt;
    }
    return content.str();
}

bool fileExists(const std::string& fileName)
{
    struct stat st {};
    return stat(fileName.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool folderExists(const std::string& folder)
{
    struct stat st {};
    return stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool openDocument(const std::string& target)
{
    return startProcessDetached("xdg-open", {target});
}

} // namespace orvex::platform
