// The pairing window's best match: proposals computed on a worker thread, reviewed in a table, paired by DoPair.
#include <QApplication>
#include <QThread>

#include <exception>
#include <memory>

#include "automation/BestMatchRun.h"
#include "pairing/ChannelLists.h"
#include "ui/BestMatchReviewWindow.h"
#include "ui/Dialogs.h"
#include "ui/PairingWindow.h"

namespace orvex::ui {

namespace {

// What one best-match run works on and gives back; the worker touches only this.
struct BestMatchJob {
    TXMLTVChannelList xmltvCopies;
    TDVBVChannelList dvbvCopies;
    std::vector<const TXMLTVChannel*> xmltv; // the window's channels, by the copies' positions
    std::vector<const TDVBVChannel*> dvbv;
    std::vector<MatchProposal> proposals;
    std::vector<std::string> warnings;
    std::string error;
};

std::vector<MatchProposal> proposeFromDataFolder(const TXMLTVChannelList& xmltv, const TDVBVChannelList& dvbv,
                                                 const BestMatchOptions& options, std::vector<std::string>& warnings)
{
    return runBestMatch(xmltv, dvbv, options, [&warnings](const std::string& text) { warnings.push_back(text); });
}

} // namespace

void PairingWindow::reviewBestMatches(bool timeSharing)
{
    if (m_bestMatchThread)
        return;
    auto job = std::make_shared<BestMatchJob>();
    for (TXMLTVChannel* channel : ShownXMLTVChannels()) {
        job->xmltvCopies.Add(std::make_unique<TXMLTVChannel>(*channel));
        job->xmltv.push_back(channel);
    }
    for (TDVBVChannel* channel : ShownDVBVChannels()) {
        job->dvbvCopies.Add(std::make_unique<TDVBVChannel>(*channel));
        job->dvbv.push_back(channel);
    }
    BestMatchOptions options;
    options.timeSharing = timeSharing;
    BestMatchSource source = m_bestMatchSource ? m_bestMatchSource : BestMatchSource(proposeFromDataFolder);
    m_bestMatchThread = QThread::create([job, source, options] {
        try {
            job->proposals = source(job->xmltvCopies, job->dvbvCopies, options, job->warnings);
        } catch (const std::exception& failure) {
            job->error = failure.what();
        }
    });
    m_bestMatchThread->setParent(this);
    connect(m_bestMatchThread, &QThread::finished, this, [this, job, timeSharing] {
        m_bestMatchThread->deleteLater();
        m_bestMatchThread = nullptr;
        QApplication::restoreOverrideCursor();
        setEnabled(true);
        if (!job->error.empty()) {
            MessageBox::Error(this, tr("Error"), tr("Best match failed: %1").arg(QString::fromStdString(job->error)));
            return;
        }
        QStringList warnings;
        for (const std::string& warning : job->warnings)
            warnings << QString::fromStdString(warning);
        BestMatchReviewWindow review(
            buildReviewRows(job->proposals, job->xmltv, job->dvbv, m_lists.Pairs, m_lists.DVBVChannels, timeSharing),
            warnings, this);
        if (review.exec() != QDialog::Accepted)
            return;
        const PairPlan plan = planPairs(review.checkedPairs(), m_lists.Pairs, timeSharing);
        for (const ProposedPair& pair : plan.add)
            DoPair(XMLTVNodeOf(pair.xmltv), DVBVNodeOf(pair.dvbv));
        QString text = tr("%n pair(s) made.", "", static_cast<int>(plan.add.size()));
        if (plan.serviceTaken > 0)
            text += "\n" + tr("%n checked pair(s) left out: the DVBViewer channel is paired with another XMLTV "
                              "channel already.",
                              "", plan.serviceTaken);
        MessageBox::Information(this, tr("Information"), text);
    });
    setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_bestMatchThread->start();
}

} // namespace orvex::ui
