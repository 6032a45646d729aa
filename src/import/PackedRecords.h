#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace orvex {

// Values and texts packed into bytes in the host's own layout, for records this process reads back itself (the
// threaded reader's event blocks, the staging spool). A text is its 32-bit length, then its bytes.
template <class T> void putPacked(std::string& out, T value)
{
    char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    out.append(bytes, sizeof(T));
}

inline void putPackedText(std::string& out, std::string_view text)
{
    putPacked(out, static_cast<std::uint32_t>(text.size()));
    out.append(text);
}

// Reads packed values back in the order they were put; a record that ends before a value calls onShort, which
// raises the reader's own error.
class PackedReader {
public:
    using OnShort = void (*)();

    PackedReader(const char* data, std::size_t size, OnShort onShort)
        : m_at(data), m_end(data + size), m_onShort(onShort)
    {
    }

    bool atEnd() const { return m_at == m_end; }

    template <class T> T get()
    {
        T value{};
        need(sizeof(T));
        std::memcpy(&value, m_at, sizeof(T));
        m_at += sizeof(T);
        return value;
    }

    std::string_view getText()
    {
        const auto size = get<std::uint32_t>();
        need(size);
        const std::string_view text(m_at, size);
        m_at += size;
        return text;
    }

private:
    void need(std::size_t size) const
    {
        if (static_cast<std::size_t>(m_end - m_at) < size)
            m_onShort();
    }

    const char* m_at;
    const char* m_end;
    OnShort m_onShort;
};

} // namespace orvex
