/*
 * Runs the channel analysis and best match once from the command line, prints the proposals and,
 * on request, adds the sure ones to the pairing file. The entry function checks the arguments and
 * hands over to a local class, whose run goes in a fixed order: settings and DVBViewer check,
 * lock, analysis, table, optional write. The job list loaded first feeds the analysis, and the
 * channel lists that the analysis fills feed both the table and the write. A step that fails ends
 * with a prefixed message on the error stream and the failed status.
 */
#include "automation/PairCommand.h"

#include <exception>
#include <memory>
#include <optional>

#include "automation/BestMatchRun.h"
#include "core/Folders.h"
#include "core/Globals.h"
#include "core/Jobs.h"
#include "core/RunState.h"
#include "core/Settings.h"
#include "dvbviewer/DVBViewerSession.h"
#include "import/PairingThread.h"
#include "pairing/PairingRun.h"
#include "pairing/Pairings.h"
#include "pairing/ProposalPairs.h"
#include "pairing/ProposalTable.h"
#include "platform/InstanceLock.h"
#include "platform/Platform.h"

namespace orvex {

namespace {

constexpr const char* kPrefix = "orvex --pair: ";

// Keeps the analysis log: it is shown only when the analysis fails.
class KeptLines final : public IProgressReporter {
public:
    void outputLine(const std::string& text) override { m_lines.push_back(text); }
    void outputCount(std::uint64_t) override {}
    const std::vector<std::string>& lines() const { return m_lines; }

private:
    std::vector<std::string> m_lines;
};

// One run of the command. The streams and the connector are held by reference and must outlive it.
// analyse reads m_jobs, so loadSettings has to come first.
class PairCommand {
public:
    PairCommand(bool apply, std::ostream& out, std::ostream& err, IDVBViewerConnector& connector)
        : m_apply(apply), m_out(out), m_err(err), m_connector(connector)
    {
    }

    int run()
    {
        // Whatever happens, no window, no message box and no write of Config.ini.
        runState().silentMode = true;
        if (!platform::folderExists(folders().m_dataFolder))
            return fail("the data folder " + folders().m_dataFolder +
                        " does not exist. Lay it out with: orvex-setup-datafolder " + folders().m_commonAppDataFolder);
        // DVBViewer is not asked when the settings could not be read. Both steps write their own
        // message, so none is added here.
        if (!loadSettings() || !checkDVBViewer())
            return kPairFailed;
        std::unique_ptr<platform::InstanceLock> lock;
        // Only a run that will write asks for the lock. The lock object lives to the end of run(),
        // so it spans the analysis, the second read of the pairs and the save.
        if (m_apply) {
            // The window program or a silent import could write Pairings.xml meanwhile.
            lock = std::make_unique<platform::InstanceLock>(folders().m_dataFolder, "Orvex123456789");
            if (!lock->acquired())
                return fail("another run of Orvex holds the data folder " + folders().m_dataFolder +
                            "; nothing was changed");
        }
        ChannelLists lists;
        if (!analyse(lists))
            return kPairFailed;
        BestMatchOptions options;
        const std::vector<MatchProposal> proposals =
            runBestMatch(lists.m_xmltvChannels, lists.m_dvbvChannels, options,
                         [this](const std::string& warning) { m_err << kPrefix << "warning: " << warning << '\n'; });
        writeProposalTable(m_out, proposals, lists.m_xmltvChannels, lists.m_dvbvChannels);
        // The flush brings a write error such as a full disk to light here, before apply changes
        // the file; otherwise it could surface after the pairs were saved.
        m_out.flush();
        if (!m_out)
            return fail("could not write the proposals to standard output");
        return m_apply ? apply(proposals, lists) : kPairRan;
    }

private:
    // Returns the failed status, so a caller that returns int can write the message and leave in
    // one statement; the bool steps ignore the value and return false.
    int fail(const std::string& text)
    {
        m_err << kPrefix << text << '\n';
        return kPairFailed;
    }

    bool loadSettings()
    {
        try {
            const Settings settings(folders().m_dataFolder + "Config.ini");
            // globals().osdMessageLanguage is read before loadGlobals runs, so it is the value
            // held before the globals of this file are applied.
            m_jobs.load(settings, settings.getValue("Globals", "OSDMessageLanguage", globals().osdMessageLanguage));
            loadGlobals(settings, globals());
        } catch (const std::exception& failure) {
            fail("could not read " + folders().m_dataFolder + "Config.ini: " + failure.what());
            return false;
        }
        if (!m_jobs.hasXMLTVJobs()) {
            fail("no job names an XMLTV file; add a job with its XMLTV file in the window program first");
            return false;
        }
        if (globals().dvbViewerFileName.empty() || globals().dvbViewerDataFolder.empty()) {
            fail("Orvex is not properly installed: DVBViewer's location is unknown; start the window program once");
            return false;
        }
        return true;
    }

    bool checkDVBViewer()
    {
        DVBViewerSession session(m_connector, dvbViewerSessionHost());
        if (!session.isDVBViewerRunning()) {
            fail("DVBViewer is not running; start it first, its channel list is read from the running program");
            return false;
        }
        std::string folder;
        if (session.isWrongDVBViewerRunning(folder)) {
            fail("connected to a wrong DVBViewer: " + folder);
            return false;
        }
        return true;
    }

    // Fills lists by running the analysis worker. runHere hands back the outcome itself, so no
    // event loop or end handler is involved and lists can be read as soon as it returns.
    bool analyse(ChannelLists& lists)
    {
        KeptLines log;
        PairingThread analysis(log, globals().threadPriority, lists, m_connector);
        // The number passed is the position in the whole job list, not a count of files: with
        // guides in jobs 0 and 2 only, the numbers are 0 and 2.
        for (std::size_t i = 0; i < m_jobs.m_jobs.size(); ++i)
            if (!m_jobs.m_jobs[i].row.xmltvData.empty())
                analysis.addFileNameAndJobNo(m_jobs.m_jobs[i].row.xmltvData, static_cast<int>(i),
                                             m_jobs.m_jobs[i].settings);
        const WorkerOutcome outcome = analysis.runHere();
        if (!outcome.failed())
            return true;
        // The log's lines are those of the progress dialog; its carriage returns mean nothing on a terminal.
        for (std::string line : log.lines()) {
            std::erase(line, '\r');
            m_err << line << '\n';
        }
        fail("the channel analysis failed: " + runErrorText(outcome.m_code));
        return false;
    }

    // Works in two stages: it chooses pairs against those the analysis left in lists, then adds
    // them to a fresh read of the file. wanted holds pointers into lists, which must therefore
    // outlive the whole method.
    int apply(const std::vector<MatchProposal>& proposals, const ChannelLists& lists)
    {
        std::vector<ProposedPair> wanted;
        for (const MatchProposal& proposal : proposals) {
            const XMLTVChannel* xmltv = lists.m_xmltvChannels.items(proposal.xmltvIndex);
            std::vector<const DVBVChannel*> services;
            for (const int index : proposedServices(proposal))
                services.push_back(lists.m_dvbvChannels.items(index));
            // A proposal is taken whole or not at all: one with two services gives two entries in
            // wanted, a refused one gives none. xmltv is tested first because the call
            // dereferences it.
            if (!xmltv || !pairsWithoutReview(proposal, *xmltv, services, lists.m_pairs, false))
                continue;
            for (const DVBVChannel* service : services)
                wanted.push_back({xmltv, service});
        }
        const PairPlan plan = planPairs(wanted, lists.m_pairs, false);
        // Having nothing to add counts as success and leaves before the file is read again or
        // written.
        if (plan.add.empty()) {
            m_err << kPrefix << "added 0 pairs; Pairings.xml is unchanged\n";
            return kPairRan;
        }
        // The analysis dropped the pairs of channels that DVBViewer does not have now; the file keeps them.
        ChannelPairList pairs;
        try {
            loadPairings(pairingsFileName(), pairs, PairingRunLink{[](const std::string&) {}, {}, nullptr});
        } catch (const std::exception& failure) {
            return fail(std::string("could not read Pairings.xml again: ") + failure.what() + "; nothing was changed");
        }
        int added = 0;
        // The test runs against the fresh list, which can hold pairs that lists.m_pairs lacks. A
        // pair found there is neither added nor counted, so added can be lower than the size of
        // plan.add.
        for (const ProposedPair& pair : plan.add)
            if (pairs.indexOf(pair.dvbv->rEPGChannelID, pair.xmltv->id) < 0 &&
                addChannelPair(pairs, *pair.dvbv, *pair.xmltv))
                ++added;
        std::string error;
        if (!savePairings(folders().m_dataFolder, pairs, &error))
            return fail(error);
        m_err << kPrefix << "added " << added << (added == 1 ? " pair" : " pairs") << " to " << folders().m_dataFolder
              << "Pairings.xml\n";
        return kPairRan;
    }

    bool m_apply;
    std::ostream& m_out;
    std::ostream& m_err;
    IDVBViewerConnector& m_connector;
    JobList m_jobs;
};

} // namespace

bool isPairCommand(const std::vector<std::string>& args)
{
    // The empty test comes first because front() on an empty vector is undefined. Only the first
    // argument decides, so "--pair --foo" counts here and is turned down in runPairCommand.
    return !args.empty() && args.front() == "--pair";
}

int runPairCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   IDVBViewerConnector& connector)
{
    // Exactly "--pair" and "--pair --apply" are accepted. A third argument or another second one
    // returns kPairUsage before anything is read.
    const bool apply = args.size() == 2 && args[1] == "--apply";
    if (!isPairCommand(args) || args.size() > 2 || (args.size() == 2 && !apply)) {
        err << "orvex: unknown arguments for --pair\nUsage: orvex --pair [--apply]\n";
        return kPairUsage;
    }
    return PairCommand(apply, out, err, connector).run();
}

} // namespace orvex
