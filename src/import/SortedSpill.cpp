/*
 * Appends blocks of bytes to a scratch file opened at the first write and reads them back by the
 * offset append gave out. A failed open or write ends appending until reset, while blocks written
 * before a failed write stay readable.
 */
#include "import/SortedSpill.h"

#include <stdexcept>

#include "platform/ScratchFile.h"

namespace orvex {

SpillFile::SpillFile(std::string folder) : m_folder(std::move(folder)), m_usable(!m_folder.empty()) {}

SpillFile::~SpillFile() = default;

bool SpillFile::append(const void* data, std::size_t size, std::uint64_t& offset)
{
    if (!m_usable)
        return false;
    if (!m_file) {
        m_file = std::make_unique<platform::ScratchFile>(m_folder);
        if (!m_file->isOpen()) {
            m_usable = false;
            m_file.reset();
            return false;
        }
    }
    offset = m_file->size();
    // What reached the file of a failed write is never read.
    m_usable = m_file->append(static_cast<const char*>(data), size);
    return m_usable;
}

void SpillFile::read(std::uint64_t offset, void* buffer, std::size_t size)
{
    // Tests the file and not m_usable, so earlier blocks can still be read after a failed append.
    if (!m_file)
        throw std::runtime_error("the temporary file was never written");
    std::size_t got = 0;
    // One readAt may return fewer bytes than asked for.
    while (got < size) {
        const long long read = m_file->readAt(offset + got, static_cast<char*>(buffer) + got, size - got);
        if (read <= 0)
            throw std::runtime_error(read < 0 ? m_file->error() : "the temporary file is shorter than written");
        got += static_cast<std::size_t>(read);
    }
}

void SpillFile::reset()
{
    m_file.reset();
    m_usable = !m_folder.empty();
}

} // namespace orvex
