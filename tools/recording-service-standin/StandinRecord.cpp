/*
 * Keeps the log of requests and the table of stored programmes as text files, with a running count
 * of the programmes. The constructor starts the files afresh; request adds one line, store adds
 * all lines of an upload in one write, and clear empties the table. These calls and count take the
 * same mutex, which guards the counters, the streams and the shared line buffer, so sequence and
 * chunk numbers appear in file order.
 */
#include "StandinRecord.h"

#include "EpgUpload.h"
#include "common/EscapedField.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace standin {

namespace fs = std::filesystem;

std::string escapeField(const std::string& text)
{
    std::string result;
    appendEscapedField(result, text);
    return result;
}

Record::Record(const std::string& folder, bool keepPosts) : m_folder(folder), m_keepPosts(keepPosts)
{
    // Errors collected here are not reported: an unusable folder shows up as a stream that fails
    // to open, which open() tells.
    std::error_code ec;
    fs::create_directories(m_folder, ec);
    if (m_keepPosts) {
        const fs::path posts = fs::path(m_folder) / "posts";
        fs::create_directories(posts, ec);
        // Chunk numbers start at 1 again, so bodies left by an earlier run would mix with the new
        // ones.
        for (const auto& entry : fs::directory_iterator(posts, ec))
            if (entry.path().extension() == ".body")
                fs::remove(entry.path(), ec);
    }
    m_requests.open(fs::path(m_folder) / "requests.log", std::ios::binary | std::ios::trunc);
    m_requests << "seq\tmethod\ttarget\tstatus\tauth\tdetail\n" << std::flush;
    m_programmes.open(fs::path(m_folder) / "programmes.tsv", std::ios::binary | std::ios::trunc);
    writeProgrammeHeader();
}

// Takes no lock itself: clear calls it while holding m_lock, which must not be locked twice.
void Record::writeProgrammeHeader()
{
    m_programmes << "chunk";
    for (const char* column : kProgrammeColumns)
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

// fields must hold whole rows of kProgrammeColumns.size(), as parseEPGUpload builds them. An
// upload without programmes still uses up a chunk number.
int Record::store(const std::vector<std::string_view>& fields, const std::string& body)
{
    std::lock_guard<std::mutex> lock(m_lock);
    const int chunk = ++m_chunks;
    const std::string number = std::to_string(chunk);
    m_lines.clear();
    for (std::size_t at = 0; at < fields.size(); at += kProgrammeColumns.size()) {
        m_lines += number;
        for (std::size_t column = 0; column < kProgrammeColumns.size(); ++column) {
            m_lines += '\t';
            appendEscapedField(m_lines, fields[at + column]);
        }
        m_lines += '\n';
    }
    m_programmes.write(m_lines.data(), static_cast<std::streamsize>(m_lines.size()));
    m_programmes << std::flush;
    m_stored += fields.size() / kProgrammeColumns.size();
    if (m_keepPosts) {
        char name[32];
        std::snprintf(name, sizeof name, "%04d.body", chunk);
        // The file holds the bytes as posted only if the upload was parsed with keepBody set.
        std::ofstream post(fs::path(m_folder) / "posts" / name, std::ios::binary | std::ios::trunc);
        post << body;
    }
    return chunk;
}

std::size_t Record::clear()
{
    std::lock_guard<std::mutex> lock(m_lock);
    const std::size_t cleared = m_stored;
    // m_chunks is not reset, so later uploads get new numbers and do not overwrite kept bodies.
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
