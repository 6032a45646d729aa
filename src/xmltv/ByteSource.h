#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "core/OrvexException.h"

namespace orvex {

// A guide's bytes front to back, as the reading engines take them.
class ByteSource {
public:
    ByteSource() = default;
    ByteSource(const ByteSource&) = delete;
    ByteSource& operator=(const ByteSource&) = delete;
    virtual ~ByteSource() = default;

    // Fills up to size bytes of buffer; 0 only at the end. Raises OrvexException when the bytes cannot be had.
    virtual std::size_t read(char* buffer, std::size_t size) = 0;
    // How far into the file on disk the bytes handed out so far reach, for progress against its size.
    virtual std::uint64_t consumed() const = 0;
};

// Compressed data that cannot be unpacked: the text says what and at which byte of the file.
class EDamagedData : public OrvexException {
public:
    using OrvexException::OrvexException;
};

// A file opened for reading only and without any lock, so other programs may go on reading and writing it
// meanwhile. Its first bytes can be looked at before reading starts, without seeking (a pipe cannot seek).
class FileSource final : public ByteSource {
public:
    // Raises OrvexException when the file cannot be opened.
    explicit FileSource(const std::string& fileName);
    ~FileSource() override;

    // Up to size first bytes of the file; Read still delivers them.
    std::string peek(std::size_t size);
    // The size of the file when it can be told (not for a pipe).
    std::optional<std::uint64_t> size() const { return m_size; }

    std::size_t read(char* buffer, std::size_t size) override;
    std::uint64_t consumed() const override { return m_consumed; }

private:
    std::size_t readFile(char* buffer, std::size_t size);

    std::FILE* m_file = nullptr;
    std::string m_fileName;
    std::string m_peeked;
    std::optional<std::uint64_t> m_size;
    std::uint64_t m_consumed = 0;
};

} // namespace orvex
