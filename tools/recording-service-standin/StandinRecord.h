#pragma once

#include <cstddef>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

namespace standin {

// Text for one record field: backslash, tab, CR, LF and other control bytes written as \\, \t, \r, \n, \xHH.
std::string EscapeField(const std::string& text);
void AppendEscapedField(std::string& out, const std::string& text);

// The stand-in's record in its data folder (see README.md): requests.log, programmes.tsv and, when keeping posts,
// posts/NNNN.body. Started empty; safe from any thread; every line is flushed at once.
class TRecord {
public:
    TRecord(const std::string& folder, bool keepPosts);

    bool Open() const { return FRequests.good() && FProgrammes.good(); }
    // One request line; fields are escaped here.
    void Request(const std::string& method, const std::string& target, int status, const std::string& auth,
                 const std::string& detail);
    // Stores the programmes of one upload; returns the upload's chunk number (1, 2, ...).
    int Store(const std::vector<std::vector<std::string>>& programmes, const std::string& body);
    // Drops every stored programme; returns how many there were.
    std::size_t Clear();
    std::size_t Count();

private:
    void WriteProgrammeHeader();

    std::mutex FLock;
    std::string FFolder;
    bool FKeepPosts;
    int FSequence = 0;
    int FChunks = 0;
    std::size_t FStored = 0;
    std::ofstream FRequests;
    std::ofstream FProgrammes;
};

} // namespace standin
