// The pairing window's best match: proposals computed on a worker thread, reviewed in a table, paired by DoPair.
#include <QApplication>

#include <exception>
#include <memory>

#include "automation/BestMatchRun.h"
#include "pairing/ChannelLists.h"
#include "ui/Background.h"
#include "ui/BestMatchReviewWindow.h"
#include "ui/Dialogs.h"
#include "ui/MatchReasons.h"
#include "ui/PairingWindow.h"

namespace orvex::ui {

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

namespace {

std::vector<MatchProposal> proposeFromDataFolder(const TXMLTVChannelList& xmltv, const TDVBVChannelList& dvbv,
                                                 const BestMatchOptions& options, std::vector<std::string>& warnings)
{
    return runBestMatch(xmltv, dvbv, options, [&warnings](const std::string& text) { warnings.push_back(text); });
}

} // namespace

void PairingWindow::reviewAndPair(const BestMatchJob& result, bool timeSharing)
{
    if (!result.error.empty()) {
        MessageBox::Error(this, tr("Error"), tr("Best match failed: %1").arg(QString::fromStdString(result.error)));
        return;
    }
    QStringList warnings;
    for (const std::string& warning : result.warnings)
        warnings << bestMatchWarningText(warning);
    BestMatchReviewWindow review(
        buildReviewRows(result.proposals, result.xmltv, result.dvbv, m_lists.Pairs, m_lists.DVBVChannels, timeSharing),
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
}

void PairingWindow::reviewBestMatches(bool timeSharing)
{
    if (m_bestMatchRunning)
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
    m_bestMatchRunning = true;
    setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto work = [job, source, options] {
        try {
            job->proposals = source(job->xmltvCopies, job->dvbvCopies, options, job->warnings);
        } catch (const std::exception& failure) {
            job->error = failure.what();
        }
        return job;
    };
    RunInBackground(this, std::move(work), [this, timeSharing](const std::shared_ptr<BestMatchJob>& result) {
        m_bestMatchRunning = false;
        QApplication::restoreOverrideCursor();
        setEnabled(true);
        reviewAndPair(*result, timeSharing);
        emit bestMatchFinished();
    });
}

} // namespace orvex::ui
