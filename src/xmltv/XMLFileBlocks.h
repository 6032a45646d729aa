#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "xmltv/ByteSource.h"
#include "xmltv/SaxDocument.h"

namespace orvex {

// Reads a guide front to back in large blocks, unpacked when its first bytes announce gzip or xz (never judged by
// its name): a small plain file is read directly; a large one is read, and a compressed one unpacked, on a thread of
// its own.
class XMLFileBlocks {
public:
    static constexpr std::size_t kBlockSize = 1 << 20;

    // Raises OrvexException when the file cannot be opened. A compressed file's content past maxUnpackedBytes raises
    // EDamagedData with UnpackedSizeError as its text.
    explicit XMLFileBlocks(const std::string& fileName, std::uint64_t maxUnpackedBytes = UINT64_MAX);
    ~XMLFileBlocks();
    XMLFileBlocks(const XMLFileBlocks&) = delete;
    XMLFileBlocks& operator=(const XMLFileBlocks&) = delete;

    // The block size worth using for this file: BlockSize, or less for a smaller plain file.
    std::size_t suggestedBlockSize() const { return m_suggestedBlockSize; }
    // The size of the content when it is known before reading (a plain file that is not a pipe).
    std::optional<std::uint64_t> contentSize() const { return m_contentSize; }
    // Fills up to size bytes of buffer with content; 0 at the end. Raises EDamagedData for compressed data that
    // does not unpack, OrvexException on a read error.
    std::size_t read(char* buffer, std::size_t size);
    // The bytes of the file on disk behind the content read so far (compressed bytes for a compressed file).
    std::uint64_t fileBytesRead() const { return m_source->consumed(); }

private:
    std::unique_ptr<ByteSource> m_source;
    std::size_t m_suggestedBlockSize = kBlockSize;
    std::optional<std::uint64_t> m_contentSize;
};

// How much of one run of character data, which a parser hands over in pieces, is kept to be reported as one text
// event. A run keeps at most kMaxTextRunBytes (cut between characters, and counted), and of the white space it
// begins with only the first kMaxBlankBytes, so memory stays the same however long the runs of a file are.
class TextRun {
public:
    static constexpr std::size_t kMaxBlankBytes = 1024;

    // Adds a piece of the run and hands what is kept of it to append(const char*, std::size_t), in one or two parts.
    // What is kept of a run does not depend on how its pieces were cut.
    template <class Append> void take(const char* s, std::size_t len, Append&& append)
    {
        // The usual piece: text that fits.
        if (!m_onlyWhiteSpace && len <= kMaxTextRunBytes - m_size) {
            m_size += len;
            append(s, len);
            return;
        }
        const Kept kept = takeWithLimits(s, len);
        if (kept.blanks > 0)
            append(s, kept.blanks);
        if (kept.rest > 0)
            append(s + kept.restFrom, kept.rest);
    }
    std::size_t size() const { return m_size; }
    void clear()
    {
        m_size = 0;
        m_onlyWhiteSpace = true;
        m_cut = false;
    }
    // True when the run holds only blanks, tabs, carriage returns and line feeds.
    bool onlyWhiteSpace() const { return m_onlyWhiteSpace; }
    // The runs cut since the run was made.
    std::uint64_t runsCut() const { return m_runsCut; }

private:
    // Kept of a piece: its first blanks bytes, then rest bytes from restFrom.
    struct Kept {
        std::size_t blanks = 0;
        std::size_t restFrom = 0;
        std::size_t rest = 0;
    };
    Kept takeWithLimits(const char* s, std::size_t len);

    std::size_t m_size = 0;
    bool m_onlyWhiteSpace = true;
    bool m_cut = false;
    std::uint64_t m_runsCut = 0;
};

// Collects the kept part of a run of character data (TextRun) so that it can be reported as one text event.
class TextCollector {
public:
    static constexpr std::size_t kMaxBlankBytes = TextRun::kMaxBlankBytes;

    void append(const char* s, std::size_t len)
    {
        m_run.take(s, len, [this](const char* kept, std::size_t n) { m_text.append(kept, n); });
    }
    bool empty() const { return m_text.empty(); }
    const std::string& text() const { return m_text; }
    void clear()
    {
        m_text.clear();
        m_run.clear();
    }
    bool onlyWhiteSpace() const { return m_run.onlyWhiteSpace(); }
    std::uint64_t runsCut() const { return m_run.runsCut(); }

private:
    std::string m_text;
    TextRun m_run;
};

// Replaces the predefined entity references and the numeric character references of text; other text, including
// unknown or broken references, stays as it is.
std::string replaceXMLReferences(const std::string& text);

} // namespace orvex
