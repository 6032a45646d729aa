// The pairing window's best match: proposals computed on a worker thread, reviewed in a table, paired by DoPair.
#include <QApplication>

#include <exception>
#include <memory>

#include "automation/BestMatchRun.h"
#include "pairing/ChannelLists.h"
#include "ui/Background.h"
#include "ui/BestMatchReviewWindow.h"
#include "ui/Dialogs.h"
#include "ui/DomainMessages.h"
#include "ui/MatchReasons.h"
#include "ui/PairingWindow.h"

namespace orvex::ui {

// What one best-match run works on and gives back; the worker touches only this.
struct BestMatchJob {
    // The job holds its own channel objects, so the source on the worker thread reads these and
    // not the window's channels.
    XMLTVChannelList xmltvCopies;
    DVBVChannelList dvbvCopies;
    std::vector<const XMLTVChannel*> xmltv; // the window's channels, by the copies' positions
    std::vector<const DVBVChannel*> dvbv;
    std::vector<MatchProposal> proposals;
    std::vector<std::string> warnings;
    // Text of an exception caught on the worker. reviewAndPair takes a text here as failure and
    // then shows no review window.
    std::string error;
};

namespace {

std::vector<MatchProposal> proposeFromDataFolder(const XMLTVChannelList& xmltv, const DVBVChannelList& dvbv,
                                                 const BestMatchOptions& options, std::vector<std::string>& warnings)
{
    return runBestMatch(xmltv, dvbv, options, [&warnings](const std::string& text) { warnings.push_back(text); });
}

} // namespace

// Runs from the end of reviewBestMatches, once the window is enabled again. It blocks in the
// dialogs, and bestMatchFinished is emitted after it returns, whether it failed, was cancelled or
// made pairs.
void PairingWindow::reviewAndPair(const BestMatchJob& result, bool timeSharing)
{
    if (!result.error.empty()) {
        MessageBox::error(this, tr("Error"), tr("Best match failed: %1").arg(domainMessageText(result.error)));
        return;
    }
    QStringList warnings;
    for (const std::string& warning : result.warnings)
        warnings << bestMatchWarningText(warning);
    // Built with the pairs as they stand after the run, not as they were when it started.
    BestMatchReviewWindow review(buildReviewRows(result.proposals, result.xmltv, result.dvbv, m_lists.m_pairs,
                                                 m_lists.m_dvbvChannels, timeSharing),
                                 warnings, this);
    if (review.exec() != QDialog::Accepted)
        return;
    // The plan is complete before the first doPair changes m_pairs, so the loop below works
    // through a fixed list.
    const PairPlan plan = planPairs(review.checkedPairs(), m_lists.m_pairs, timeSharing);
    for (const ProposedPair& pair : plan.add)
        doPair(xmltvNodeOf(pair.xmltv), dvbvNodeOf(pair.dvbv));
    QString text = tr("%n pair(s) made.", "", static_cast<int>(plan.add.size()));
    if (plan.serviceTaken > 0)
        text += "\n" + tr("%n checked pair(s) left out: the DVBViewer channel is paired with another XMLTV "
                          "channel already.",
                          "", plan.serviceTaken);
    MessageBox::information(this, tr("Information"), text);
}

void PairingWindow::reviewBestMatches(bool timeSharing)
{
    // Disabling the window stops clicks and keys but not calls from code; this flag keeps a second
    // run from starting in that case.
    if (m_bestMatchRunning)
        return;
    // Shared, because the worker's lambda and the result handed back both hold the job.
    auto job = std::make_shared<BestMatchJob>();
    // Copy and original are added in the same pass, so position i means the same channel in both
    // lists. The loop for the DVBViewer channels keeps the same rule.
    for (XMLTVChannel* channel : shownXMLTVChannels()) {
        job->xmltvCopies.add(std::make_unique<XMLTVChannel>(*channel));
        job->xmltv.push_back(channel);
    }
    for (DVBVChannel* channel : shownDVBVChannels()) {
        job->dvbvCopies.add(std::make_unique<DVBVChannel>(*channel));
        job->dvbv.push_back(channel);
    }
    BestMatchOptions options;
    options.timeSharing = timeSharing;
    BestMatchSource source = m_bestMatchSource ? m_bestMatchSource : BestMatchSource(proposeFromDataFolder);
    m_bestMatchRunning = true;
    setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto work = [job, source, options] {
        // A failure is turned into text here, so that the job still comes back and the code below
        // can enable the window again.
        try {
            job->proposals = source(job->xmltvCopies, job->dvbvCopies, options, job->warnings);
        } catch (const std::exception& failure) {
            job->error = failure.what();
        }
        return job;
    };
    runInBackground(this, std::move(work), [this, timeSharing](const std::shared_ptr<BestMatchJob>& result) {
        m_bestMatchRunning = false;
        // The override cursor applies to the whole application and is kept on a stack, so this
        // call must match the one made at the start. It comes before reviewAndPair, whose dialogs
        // would otherwise show the wait cursor.
        QApplication::restoreOverrideCursor();
        setEnabled(true);
        reviewAndPair(*result, timeSharing);
        emit bestMatchFinished();
    });
}

} // namespace orvex::ui
