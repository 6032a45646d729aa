/*
 * Reads a file front to back through C stdio. The constructor opens it and learns its size by
 * seeking to the end and back. peek reads ahead into m_peeked, and read empties that before it
 * turns to the file, so bytes looked at are still delivered in order.
 */
#include "xmltv/ByteSource.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace orvex {

FileSource::FileSource(const std::string& fileName) : m_fileName(fileName)
{
    m_file = std::fopen(fileName.c_str(), "rb");
    if (!m_file)
        throw OrvexException("Cannot open file \"" + fileName + "\": " + std::strerror(errno));
    std::setvbuf(m_file, nullptr, _IONBF, 0);
    if (std::fseek(m_file, 0, SEEK_END) == 0) {
        if (const long size = std::ftell(m_file); size >= 0)
            m_size = static_cast<std::uint64_t>(size);
    }
    std::rewind(m_file);
}

FileSource::~FileSource()
{
    if (m_file)
        std::fclose(m_file);
}

std::size_t FileSource::readFile(char* buffer, std::size_t size)
{
    const std::size_t n = std::fread(buffer, 1, size, m_file);
    // A short count by itself is just the end of the file; the error flag tells a failure apart.
    if (n < size && std::ferror(m_file))
        throw OrvexException("Cannot read file \"" + m_fileName + "\": " + std::strerror(errno));
    return n;
}

std::string FileSource::peek(std::size_t size)
{
    if (m_peeked.size() < size) {
        const std::size_t have = m_peeked.size();
        m_peeked.resize(size);
        // Cuts the string back to what arrived: 6 bytes asked of a 4-byte file leave 4.
        m_peeked.resize(have + readFile(m_peeked.data() + have, size - have));
    }
    return m_peeked.substr(0, size);
}

std::size_t FileSource::read(char* buffer, std::size_t size)
{
    std::size_t n = 0;
    if (!m_peeked.empty()) {
        n = std::min(size, m_peeked.size());
        std::memcpy(buffer, m_peeked.data(), n);
        m_peeked.erase(0, n);
    }
    if (n < size)
        n += readFile(buffer + n, size - n);
    // Peeked bytes count only now that they are handed out.
    m_consumed += n;
    return n;
}

} // namespace orvex
