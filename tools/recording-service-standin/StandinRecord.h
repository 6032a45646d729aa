#pragma once

#include <cstddef>
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace standin {

// Text for one record field: backslash, tab, CR, LF and other control bytes written as \\, \t, \r, \n, \xHH.
std::string escapeField(const std::string& text);

// The stand-in's record in its data folder (see README.md): requests.log, programmes.tsv and, when keeping posts,
// posts/NNNN.body. Started empty; safe from any thread; every line is flushed at once.
class Record {
public:
    Record(const std::string& folder, bool keepPosts);

    bool open() const { return m_requests.good() && m_programmes.good(); }
    // One request line; fields are escaped here.
    void request(const std::string& method, const std::string& target, int status, const std::string& auth,
                 const std::string& detail);
    // Stores the programmes of one upload, their fields one after another in column order; returns the upload's
    // chunk number (1, 2, ...).
    int store(const std::vector<std::string_view>& fields, const std::string& body);
    // Drops every stored programme; returns how many there were.
    std::size_t clear();
    std::size_t count();

private:
    void writeProgrammeHeader();

    std::mutex m_lock;
    std::string m_folder;
    bool m_keepPosts;
    int m_sequence = 0;
    int m_chunks = 0;
    std::size_t m_stored = 0;
    std::ofstream m_requests;
    std::ofstream m_programmes;
    std::string m_lines; // the lines of one upload, kept for the next one's
};

} // namespace standin
