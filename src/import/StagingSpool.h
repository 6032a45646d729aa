#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/OrvexException.h"
#include "import/EPGDocument.h"

namespace orvex {

namespace platform {
class TScratchFile;
}

// The spool could not be written or read back (a full disk, an unusable data folder).
class EStagingFailure : public OrvexException {
public:
    explicit EStagingFailure(const std::string& message) : OrvexException(message) {}
};

// Holds the formatted programmes of a run's files, with their chunk boundaries, until the guide check has judged
// every file: in memory up to memoryLimit bytes, then in a temporary file in folder that no one else can open and
// that is gone in every outcome. Each file is one section; sections are read back in any order.
class TStagingSpool {
public:
    TStagingSpool(std::string folder, std::size_t memoryLimit);
    ~TStagingSpool();
    TStagingSpool(const TStagingSpool&) = delete;
    TStagingSpool& operator=(const TStagingSpool&) = delete;

    // Starts the next section (numbered from 0) and ends the one before.
    std::size_t BeginSection();
    // Raise EStagingFailure when the temporary file cannot be created or written.
    void AddEntry(const TEPGEntry& entry);
    // The entries added since the previous chunk end form one hand-over.
    void EndChunk();
    // One chunk formatted as it will be handed over, holding entries programmes.
    void AddDocument(std::string_view document, std::uint64_t entries);

    std::uint64_t Entries(std::size_t section) const { return FSections.at(section).Entries; }
    bool OnDisk() const { return FFile != nullptr; }

    // Hands the records of section to onEntry, onChunkEnd and onDocument in the order they were added; the entry's
    // texts and the document are valid during the call only. Raises EStagingFailure when the temporary file cannot
    // be read.
    void Replay(std::size_t section, const std::function<void(const TEPGEntry&)>& onEntry,
                const std::function<void()>& onChunkEnd,
                const std::function<void(std::string_view document)>& onDocument = nullptr);

private:
    struct TSection {
        std::uint64_t Begin = 0;
        std::uint64_t End = 0;
        std::uint64_t Entries = 0;
    };

    void Append(std::string_view record, std::string_view tail = {});
    void WritePending();
    std::uint64_t Length() const;

    std::string FFolder;
    std::size_t FMemoryLimit;
    // In memory: every record; once on disk: the records not yet written to the file.
    std::string FPending;
    std::unique_ptr<platform::TScratchFile> FFile;
    std::vector<TSection> FSections;
    std::string FRecord;
};

} // namespace orvex
