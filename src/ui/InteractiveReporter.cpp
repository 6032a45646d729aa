/*
 * Carries progress from worker threads to the dialog by posting queued calls to the main loop, so
 * FDialog is touched only inside those calls. Lines are posted one by one, while counts and bytes
 * share a stored value and a "posted" flag that allows one pending call at a time.
 */
#include "ui/InteractiveReporter.h"

#include <QMetaObject>

#include "ui/TaskDialog.h"

namespace orvex::ui {

TInteractiveReporter::TInteractiveReporter(TfrmTaskDialog& dialog) : FDialog(dialog) {}

void TInteractiveReporter::OutputLine(const std::string& text)
{
    QMetaObject::invokeMethod(
        this, [this, line = QString::fromStdString(text)] { FDialog.AddLine(line); }, Qt::QueuedConnection);
}

void TInteractiveReporter::OutputCount(std::uint64_t count)
{
    if (!FCountsShown)
        return;
    FCount = count;
    if (FCountPosted.exchange(true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before FCount is read: an update arriving in between posts a new call, so
            // the last value is not lost.
            FCountPosted = false;
            if (FCountsShown)
                FDialog.SetCountText(QString::number(FCount.load()));
        },
        Qt::QueuedConnection);
}

void TInteractiveReporter::OutputBytes(std::uint64_t done, std::uint64_t total, const std::string& fileName)
{
    {
        std::lock_guard lock(FBytesMutex);
        FBytesDone = done;
        FBytesTotal = total;
        if (FFileName != fileName)
            FFileName = fileName;
        if (FBytesPosted)
            return;
        FBytesPosted = true;
    }
    QMetaObject::invokeMethod(
        this,
        [this] {
            std::uint64_t bytesDone = 0, bytesTotal = 0;
            QString file;
            {
                // Copies under the lock and calls the dialog after releasing it, so workers never
                // wait for painting.
                std::lock_guard lock(FBytesMutex);
                FBytesPosted = false;
                bytesDone = FBytesDone;
                bytesTotal = FBytesTotal;
                file = QString::fromStdString(FFileName);
            }
            FDialog.SetBytes(bytesDone, bytesTotal, file);
        },
        Qt::QueuedConnection);
}

} // namespace orvex::ui
