#include "StandinRecord.h"

#include "EpgUpload.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace standin {

namespace fs = std::filesystem;

namespace {

// Whether one of the eight bytes of word is a control byte, DEL or a backslash (the bytes a field escapes).
bool HasEscapedByte(std::uint64_t word)
{
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
    const auto hasZero = [](std::uint64_t v) { return ((v - kOnes) & ~v & kHigh) != 0; };
    const bool below20 = ((word - kOnes * 0x20) & ~word & kHigh) != 0;
    return below20 || hasZero(word ^ (kOnes * 0x7F)) || hasZero(word ^ (kOnes * '\\'));
}

} // namespace

void AppendEscapedField(std::string& out, const std::string& text)
{
    std::size_t plain = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Most of a field needs no escape: it is passed over eight bytes at a time.
        while (i + 8 <= text.size()) {
            std::uint64_t word = 0;
            std::memcpy(&word, text.data() + i, 8);
            if (HasEscapedByte(word))
                break;
            i += 8;
        }
        if (i >= text.size())
            break;
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != 0x7F && c != '\\')
            continue;
        out.append(text, plain, i - plain);
        plain = i + 1;
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        default: {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            out += hex;
        }
        }
    }
    out.append(text, plain, std::string::npos);
}

std::string EscapeField(const std::string& text)
{
    std::string result;
    AppendEscapedField(result, text);
    return result;
}

TRecord::TRecord(const std::string& folder, bool keepPosts) : FFolder(folder), FKeepPosts(keepPosts)
{
    std::error_code ec;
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
    FRequests << ++FSequence << '\t' << EscapeField(method) << '\t' << EscapeField(target) << '\t' << status << '\t'
              << auth << '\t' << EscapeField(detail) << '\n'
              << std::flush;
}

int TRecord::Store(const std::vector<std::vector<std::string>>& programmes, const std::string& body)
{
    std::lock_guard<std::mutex> lock(FLock);
    const int chunk = ++FChunks;
    const std::string number = std::to_string(chunk);
    std::string lines;
    for (const auto& row : programmes) {
        lines += number;
        for (const std::string& field : row) {
            lines += '\t';
            AppendEscapedField(lines, field);
        }
        lines += '\n';
    }
    FProgrammes.write(lines.data(), static_cast<std::streamsize>(lines.size()));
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
