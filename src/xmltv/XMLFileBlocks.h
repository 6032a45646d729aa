#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace orvex {

// Reads a file front to back in large blocks, opened for reading only and without any lock, so other programs may
// go on reading and writing it meanwhile.
class TXMLFileBlocks {
public:
    static constexpr std::size_t BlockSize = 1 << 20;

    // Raises OrvexException when the file cannot be opened.
    explicit TXMLFileBlocks(const std::string& fileName);
    ~TXMLFileBlocks();
    TXMLFileBlocks(const TXMLFileBlocks&) = delete;
    TXMLFileBlocks& operator=(const TXMLFileBlocks&) = delete;

    // The block size worth using for this file: BlockSize, or less for a smaller file.
    std::size_t SuggestedBlockSize() const { return FSuggestedBlockSize; }
    // Fills up to size bytes of buffer; 0 at the end of the file. Raises OrvexException on a read error.
    std::size_t Read(char* buffer, std::size_t size);

private:
    std::FILE* FFile = nullptr;
    std::string FFileName;
    std::size_t FSuggestedBlockSize = BlockSize;
};

// Collects character data that a parser hands over in pieces so that it can be reported as one text event.
class TTextCollector {
public:
    void Append(const char* s, std::size_t len) { FText.append(s, len); }
    bool Empty() const { return FText.empty(); }
    const std::string& Text() const { return FText; }
    void Clear() { FText.clear(); }
    // True when the text holds only blanks, tabs, carriage returns and line feeds.
    bool OnlyWhiteSpace() const;

private:
    std::string FText;
};

// Replaces the predefined entity references and the numeric character references of text; other text, including
// unknown or broken references, stays as it is.
std::string ReplaceXMLReferences(const std::string& text);

} // namespace orvex
