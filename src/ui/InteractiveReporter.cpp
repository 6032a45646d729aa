/*
 * Passes worker output to the progress dialog by queued calls that run in this object's thread.
 * Lines get one call each, while counts and bytes share one pending call that reads the latest
 * stored value.
 */
#include "ui/InteractiveReporter.h"

#include <QMetaObject>

#include "ui/ProgressDialog.h"

namespace orvex::ui {

InteractiveReporter::InteractiveReporter(ProgressDialog& dialog) : m_dialog(dialog) {}

void InteractiveReporter::outputLine(const std::string& text)
{
    QMetaObject::invokeMethod(
        this, [this, line = QString::fromStdString(text)] { m_dialog.addLine(line); }, Qt::QueuedConnection);
}

void InteractiveReporter::outputCount(std::uint64_t count)
{
    if (!m_countsShown)
        return;
    m_count = count;
    // The value is stored before this test and the flag is cleared before the value is read, so
    // the last count is not lost. Counts 10, 11 and 12 before the loop runs give one call showing
    // 12.
    if (m_countPosted.exchange(true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_countPosted = false;
            if (m_countsShown)
                m_dialog.setCountText(QString::number(m_count.load()));
        },
        Qt::QueuedConnection);
}

void InteractiveReporter::outputBytes(std::uint64_t done, std::uint64_t total, const std::string& fileName)
{
    {
        std::lock_guard lock(m_bytesMutex);
        m_bytesDone = done;
        m_bytesTotal = total;
        if (m_fileName != fileName)
            m_fileName = fileName;
        if (m_bytesPosted)
            return;
        m_bytesPosted = true;
    }
    QMetaObject::invokeMethod(
        this,
        [this] {
            std::uint64_t bytesDone = 0, bytesTotal = 0;
            QString file;
            {
                // Copied under the lock so that both numbers and the name belong to the same
                // update.
                std::lock_guard lock(m_bytesMutex);
                m_bytesPosted = false;
                bytesDone = m_bytesDone;
                bytesTotal = m_bytesTotal;
                file = QString::fromStdString(m_fileName);
            }
            m_dialog.setBytes(bytesDone, bytesTotal, file);
        },
        Qt::QueuedConnection);
}

} // namespace orvex::ui
