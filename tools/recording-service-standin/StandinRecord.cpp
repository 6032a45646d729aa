/*
 * Keeps the log of requests and the table of stored programmes as tab-separated text. The
 * constructor empties both files and writes their headers; after that Request, Store, Clear and
 * Count each take FLock for their whole work, so lines from different threads do not mix and the
 * counters agree with the files. Text passes through EscapeField, which keeps one record on one
 * line.
 */
#include "StandinRecord.h"

#include "EpgUpload.h"

#include <cstdio>
#include <filesystem>

namespace standin {

namespace fs = std::filesystem;

std::string EscapeField(const std::string& text)
{
    std::string result;
    // Read as unsigned so that bytes from 0x80 up, as in UTF-8 text, are not taken for control
    // characters. Byte 0x1B becomes the four characters \x1B.
    for (unsigned char c : text) {
        switch (c) {
        case '\\': result += "\\\\"; break;
        case '\t': result += "\\t"; break;
        case '\r': result += "\\r"; break;
        case '\n': result += "\\n"; break;
        default:
            if (c < 0x20 || c == 0x7F) {
                char hex[5];
                std::snprintf(hex, sizeof hex, "\\x%02X", c);
                result += hex;
            } else {
                result += static_cast<char>(c);
            }
        }
    }
    return result;
}

TRecord::TRecord(const std::string& folder, bool keepPosts) : FFolder(folder), FKeepPosts(keepPosts)
{
    std::error_code ec;
    // Errors go to ec instead of being thrown; an unusable folder shows up when the files cannot
    // be opened, which Open() reports.
    fs::create_directories(FFolder, ec);
    if (FKeepPosts) {
        const fs::path posts = fs::path(FFolder) / "posts";
        fs::create_directories(posts, ec);
        for (const auto& entry : fs::directory_iterator(posts, ec))
            if (entry.path().extension() == ".body")
                fs::remove(entry.path(), ec);
    }
    FRequests.open(fs::path(FFolder) / "requests.log", std::ios::binary | std::ios::trunc);
    FRequests << "seq\tmethod\ttarget\tstatus\tauth\tdetail\n" << std::flush;
    FProgrammes.open(fs::path(FFolder) / "programmes.tsv", std::ios::binary | std::ios::trunc);
    WriteProgrammeHeader();
}

// Takes no lock itself: Clear calls it while holding FLock, and locking that mutex twice would
// hang.
void TRecord::WriteProgrammeHeader()
{
    FProgrammes << "chunk";
    for (const std::string& column : ProgrammeColumns())
        FProgrammes << '\t' << column;
    FProgrammes << '\n' << std::flush;
}

void TRecord::Request(const std::string& method, const std::string& target, int status, const std::string& auth,
                      const std::string& detail)
{
    std::lock_guard<std::mutex> lock(FLock);
    // auth is written unescaped, so callers must pass a plain word without tabs or line breaks.
    FRequests << ++FSequence << '\t' << EscapeField(method) << '\t' << EscapeField(target) << '\t' << status << '\t'
              << auth << '\t' << EscapeField(detail) << '\n'
              << std::flush;
}

int TRecord::Store(const std::vector<std::vector<std::string>>& programmes, const std::string& body)
{
    std::lock_guard<std::mutex> lock(FLock);
    // An upload without programmes uses up a number too, and Clear does not reset the count, so
    // names under posts are not reused within a run. Chunk 7 is kept as 0007.body.
    const int chunk = ++FChunks;
    for (const auto& row : programmes) {
        FProgrammes << chunk;
        for (const std::string& field : row)
            FProgrammes << '\t' << EscapeField(field);
        FProgrammes << '\n';
    }
    FProgrammes << std::flush;
    FStored += programmes.size();
    if (FKeepPosts) {
        char name[32];
        std::snprintf(name, sizeof name, "%04d.body", chunk);
        std::ofstream post(fs::path(FFolder) / "posts" / name, std::ios::binary | std::ios::trunc);
        post << body;
    }
    return chunk;
}

std::size_t TRecord::Clear()
{
    std::lock_guard<std::mutex> lock(FLock);
    const std::size_t cleared = FStored;
    FStored = 0;
    // Closed first because opening a stream that is already open fails; trunc then drops the old
    // rows.
    FProgrammes.close();
    FProgrammes.open(fs::path(FFolder) / "programmes.tsv", std::ios::binary | std::ios::trunc);
    WriteProgrammeHeader();
    return cleared;
}

std::size_t TRecord::Count()
{
    std::lock_guard<std::mutex> lock(FLock);
    return FStored;
}

} // namespace standin
