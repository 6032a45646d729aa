#include "support/ProgressCollector.h"

namespace orvex::test {

void ProgressCollector::outputLine(const std::string& text)
{
    {
        std::lock_guard lock(m_mutex);
        m_lines.push_back(text);
    }
    if (m_onLine)
        m_onLine(text);
}

void ProgressCollector::outputCount(std::uint64_t count)
{
    std::lock_guard lock(m_mutex);
    m_counts.push_back(count);
}

std::vector<std::string> ProgressCollector::lines()
{
    std::lock_guard lock(m_mutex);
    return m_lines;
}

std::vector<std::uint64_t> ProgressCollector::counts()
{
    std::lock_guard lock(m_mutex);
    return m_counts;
}

void ProgressCollector::clear()
{
    std::lock_guard lock(m_mutex);
    m_lines.clear();
    m_counts.clear();
}

} // namespace orvex::test
