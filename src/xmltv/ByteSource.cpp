/*
 * Reads a file forward through unbuffered stdio. Peeked bytes wait in FPeeked until Read hands
 * them out, so looking ahead needs no seek.
 */
#include "xmltv/ByteSource.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace orvex {

TFileSource::TFileSource(const std::string& fileName) : FFileName(fileName)
{
    FFile = std::fopen(fileName.c_str(), "rb");
    if (!FFile)
        throw OrvexException("Cannot open file \"" + fileName + "\": " + std::strerror(errno));
    // Must come before any other operation on the stream.
    std::setvbuf(FFile, nullptr, _IONBF, 0);
    // Where seeking fails, FSize stays empty.
    if (std::fseek(FFile, 0, SEEK_END) == 0) {
        if (const long size = std::ftell(FFile); size >= 0)
            FSize = static_cast<std::uint64_t>(size);
    }
    std::rewind(FFile);
}

TFileSource::~TFileSource()
{
    if (FFile)
        std::fclose(FFile);
}

std::size_t TFileSource::ReadFile(char* buffer, std::size_t size)
{
    const std::size_t n = std::fread(buffer, 1, size, FFile);
    // A short count alone just means the end of the file.
    if (n < size && std::ferror(FFile))
        throw OrvexException("Cannot read file \"" + FFileName + "\": " + std::strerror(errno));
    return n;
}

std::string TFileSource::Peek(std::size_t size)
{
    if (FPeeked.size() < size) {
        const std::size_t have = FPeeked.size();
        FPeeked.resize(size);
        // Trims the buffer to what arrived: holding 4, asking for 10 and getting 3 leaves 7.
        FPeeked.resize(have + ReadFile(FPeeked.data() + have, size - have));
    }
    return FPeeked.substr(0, size);
}

std::size_t TFileSource::Read(char* buffer, std::size_t size)
{
    std::size_t n = 0;
    if (!FPeeked.empty()) {
        n = std::min(size, FPeeked.size());
        std::memcpy(buffer, FPeeked.data(), n);
        FPeeked.erase(0, n);
    }
    if (n < size)
        n += ReadFile(buffer + n, size - n);
    // Peeked bytes count only once they are delivered here.
    FConsumed += n;
    return n;
}

} // namespace orvex
