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
class TXMLFileBlocks {
public:
    static constexpr std::size_t BlockSize = 1 << 20;

    // Raises OrvexException when the file cannot be opened. A compressed file's content past maxUnpackedBytes raises
    // EDamagedData with UnpackedSizeError as its text.
    explicit TXMLFileBlocks(const std::string& fileName, std::uint64_t maxUnpackedBytes = UINT64_MAX);
    ~TXMLFileBlocks();
    TXMLFileBlocks(const TXMLFileBlocks&) = delete;
    TXMLFileBlocks& operator=(const TXMLFileBlocks&) = delete;

    // The block size worth using for this file: BlockSize, or less for a smaller plain file.
    std::size_t SuggestedBlockSize() const { return FSuggestedBlockSize; }
    // The size of the content when it is known before reading (a plain file that is not a pipe).
    std::optional<std::uint64_t> ContentSize() const { return FContentSize; }
    // Fills up to size bytes of buffer with content; 0 at the end. Raises EDamagedData for compressed data that
    // does not unpack, OrvexException on a read error.
    std::size_t Read(char* buffer, std::size_t size);
    // The bytes of the file on disk behind the content read so far (compressed bytes for a compressed file).
    std::uint64_t FileBytesRead() const { return FSource->Consumed(); }

private:
    std::unique_ptr<TByteSource> FSource;
    std::size_t FSuggestedBlockSize = BlockSize;
    std::optional<std::uint64_t> FContentSize;
};

// Collects character data that a parser hands over in pieces so that it can be reported as one text event. A run
// keeps at most kMaxTextRunBytes (cut between characters, and counted), and of a run that is white space so far only
// its first kMaxBlankBytes, so memory stays the same however long the runs of a file are.
class TTextCollector {
public:
    static constexpr std::size_t kMaxBlankBytes = 1024;

    void Append(const char* s, std::size_t len);
    bool Empty() const { return FText.empty(); }
    const std::string& Text() const { return FText; }
    void Clear()
    {
        FText.clear();
        FOnlyWhiteSpace = true;
        FCut = false;
    }
    // True when the text holds only blanks, tabs, carriage returns and line feeds.
    bool OnlyWhiteSpace() const { return FOnlyWhiteSpace; }
    // The runs cut since the collector was made.
    std::uint64_t RunsCut() const { return FRunsCut; }

private:
    std::string FText;
    bool FOnlyWhiteSpace = true;
    bool FCut = false;
    std::uint64_t FRunsCut = 0;
};

// Replaces the predefined entity references and the numeric character references of text; other text, including
// unknown or broken references, stays as it is.
std::string ReplaceXMLReferences(const std::string& text);

} // namespace orvex
