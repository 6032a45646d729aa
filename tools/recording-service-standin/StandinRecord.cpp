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
bool hasEscapedByte(std::uint64_t word)
{
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kHigh = 0x8080808080808080ULL;
    const auto hasZero = [](std::uint64_t v) { return ((v - kOnes) & ~v & kHigh) != 0; };
    const bool below20 = ((word - kOnes * 0x20) & ~word & kHigh) != 0;
    return below20 || hasZero(word ^ (kOnes * 0x7F)) || hasZero(word ^ (kOnes * '\\'));
}

} // namespace

void appendEscapedField(std::string& out, const std::string& text)
{
    std::size_t plain = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Most of a field needs no escape: it is passed over eight bytes at a time.
        while (i + 8 <= text.size()) {
            std::uint64_t word = 0;
            std::memcpy(&word, text.data() + i, 8);
            if (hasEscapedByte(word))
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

std::string escapeField(const std::string& text)
{
    std::string result;
    appendEscapedField(result, text);
    return result;
}

Record::Record(const std::string& folder, bool keepPosts) : m_folder(folder), m_keepPosts(keepPosts)
{
    std::error_code ec;
    fs::create_directories(m_folder, ec);
    if (m_keepPosts) {
        const fs::path posts = fs::path(m_folder) / "posts";
        fs::create_directories(posts, ec);
        for (const auto& entry : fs::directory_iterator(posts, ec))
            if (entry.path().extension() == ".body")
                fs::remove(entry.path(), ec);
    }
    m_requests.open(fs::path(m_folder) / "requests.log", std::ios::binary | std::ios::trunc);
    m_requests << "seq\tmethod\ttarget\tstatus\tauth\tdetail\n" << std::flush;
    m_programmes.open(fs::path(m_folder) / "programmes.tsv", std::ios::binary | std::ios::trunc);
    writeProgrammeHeader();
}

void Record::writeProgrammeHeader()
{
    m_programmes << "chunk";
    for (const std::string& column : programmeColumns())
        m_programmes << '\t' << column;
    m_programmes << '\n' << std::flush;
}

void Record::request(const std::string& method, const std::string& target, int status, const std::string& auth,
                     const std::string& detail)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_requests << ++m_sequence << '\t' << escapeField(method) << '\t' << escapeField(target) << '\t' << status << '\t'
               << auth << '\t' << escapeField(detail) << '\n'
               << std::flush;
}

int Record::store(const std::vector<std::vector<std::string>>& programmes, const std::string& body)
{
    std::lock_guard<std::mutex> lock(m_lock);
    const int chunk = ++m_chunks;
    const std::string number = std::to_string(chunk);
    std::string lines;
    for (const auto& row : programmes) {
        lines += number;
        for (const std::string& field : row) {
            lines += '\t';
            appendEscapedField(lines, field);
        }
        lines += '\n';
    }
    m_programmes.write(lines.data(), static_cast<std::streamsize>(lines.size()));
    m_programmes << std::flush;
    m_stored += programmes.size();
    if (m_keepPosts) {
        char name[32];
        std::snprintf(name, sizeof name, "%04d.body", chunk);
        std::ofstream post(fs::path(m_folder) / "posts" / name, std::ios::binary | std::ios::trunc);
        post << body;
    }
    return chunk;
}

std::size_t Record::clear()
{
    std::lock_guard<std::mutex> lock(m_lock);
    const std::size_t cleared = m_stored;
    m_stored = 0;
    m_programmes.close();
    m_programmes.open(fs::path(m_folder) / "programmes.tsv", std::ios::binary | std::ios::trunc);
    writeProgrammeHeader();
    return cleared;
}

std::size_t Record::count()
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_stored;
}

} // namespace standin
