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
class ScratchFile;
}

// The spool could not be written or read back (a full disk, an unusable data folder).
class EStagingFailure : public OrvexException {
public:
    explicit EStagingFailure(const std::string& message) : OrvexException(message) {}
};

// Holds the formatted programmes of a run's files, with their chunk boundaries, until the guide check has judged
// every file: in memory up to memoryLimit bytes, then in a temporary file in folder that no one else can open and
// that is gone in every outcome. Each file is one section; sections are read back in any order.
class StagingSpool {
public:
    StagingSpool(std::string folder, std::size_t memoryLimit);
    ~StagingSpool();
    StagingSpool(const StagingSpool&) = delete;
    StagingSpool& operator=(const StagingSpool&) = delete;

    // Starts the next section (numbered from 0) and ends the one before.
    std::size_t beginSection();
    // Raise EStagingFailure when the temporary file cannot be created or written.
    void addEntry(const EPGEntry& entry);
    // The entries added since the previous chunk end form one hand-over.
    void endChunk();
    // One chunk formatted as it will be handed over, holding entries programmes.
    void addDocument(std::string_view document, std::uint64_t entries);

    std::uint64_t entries(std::size_t section) const { return m_sections.at(section).entries; }
    bool onDisk() const { return m_file != nullptr; }

    // Hands the records of section to onEntry, onChunkEnd and onDocument in the order they were added; the entry's
    // texts and the document are valid during the call only. Raises EStagingFailure when the temporary file cannot
    // be read.
    void replay(std::size_t section, const std::function<void(const EPGEntry&)>& onEntry,
                const std::function<void()>& onChunkEnd,
                const std::function<void(std::string_view document)>& onDocument = nullptr);

private:
    struct Section {
        std::uint64_t begin = 0;
        std::uint64_t end = 0;
        std::uint64_t entries = 0;
    };

    void append(std::string_view record, std::string_view tail = {});
    void writePending();
    std::uint64_t length() const;

    std::string m_folder;
    std::size_t m_memoryLimit;
    // In memory: every record; once on disk: the records not yet written to the file.
    std::string m_pending;
    std::unique_ptr<platform::ScratchFile> m_file;
    std::vector<Section> m_sections;
    std::string m_record;
};

} // namespace orvex
