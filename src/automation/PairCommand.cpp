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
    void OutputLine(const std::string& text) override { m_lines.push_back(text); }
    void OutputCount(std::uint64_t) override {}
    const std::vector<std::string>& lines() const { return m_lines; }

private:
    std::vector<std::string> m_lines;
};

class PairCommand {
public:
    PairCommand(bool apply, std::ostream& out, std::ostream& err, IDVBViewerConnector& connector)
        : m_apply(apply), m_out(out), m_err(err), m_connector(connector)
    {
    }

    int run()
    {
        // Whatever happens, no window, no message box and no write of Config.ini.
        RunState().SilentMode = true;
        if (!platform::FolderExists(Folders().DataFolder))
            return fail("the data folder " + Folders().DataFolder +
                        " does not exist. Lay it out with: orvex-setup-datafolder " + Folders().CommonAppDataFolder);
        if (!loadSettings() || !checkDVBViewer())
            return kPairFailed;
        std::unique_ptr<platform::TInstanceLock> lock;
        if (m_apply) {
            // The window program or a silent import could write Pairings.xml meanwhile.
            lock = std::make_unique<platform::TInstanceLock>(Folders().DataFolder, "Orvex123456789");
            if (!lock->Acquired())
                return fail("another run of Orvex holds the data folder " + Folders().DataFolder +
                            "; nothing was changed");
        }
        TChannelLists lists;
        if (!analyse(lists))
            return kPairFailed;
        BestMatchOptions options;
        const std::vector<MatchProposal> proposals =
            runBestMatch(lists.XMLTVChannels, lists.DVBVChannels, options,
                         [this](const std::string& warning) { m_err << kPrefix << "warning: " << warning << '\n'; });
        writeProposalTable(m_out, proposals, lists.XMLTVChannels, lists.DVBVChannels);
        m_out.flush();
        if (!m_out)
            return fail("could not write the proposals to standard output");
        return m_apply ? apply(proposals, lists) : kPairRan;
    }

private:
    int fail(const std::string& text)
    {
        m_err << kPrefix << text << '\n';
        return kPairFailed;
    }

    bool loadSettings()
    {
        try {
            const TSettings settings(Folders().DataFolder + "Config.ini");
            m_jobs.Load(settings, settings.GetValue("Globals", "OSDMessageLanguage", Globals().OSDMessageLanguage));
            LoadGlobals(settings, Globals());
        } catch (const std::exception& failure) {
            fail("could not read " + Folders().DataFolder + "Config.ini: " + failure.what());
            return false;
        }
        if (!m_jobs.HasXMLTVJobs()) {
            fail("no job names an XMLTV file; add a job with its XMLTV file in the window program first");
            return false;
        }
        if (Globals().DVBViewerFileName.empty() || Globals().DVBViewerDataFolder.empty()) {
            fail("Orvex is not properly installed: DVBViewer's location is unknown; start the window program once");
            return false;
        }
        return true;
    }

    bool checkDVBViewer()
    {
        TDVBViewerSession session(m_connector, DVBViewerSessionHost());
        if (!session.IsDVBViewerRunning()) {
            fail("DVBViewer is not running; start it first, its channel list is read from the running program");
            return false;
        }
        std::string folder;
        if (session.IsWrongDVBViewerRunning(folder)) {
            fail("connected to a wrong DVBViewer: " + folder);
            return false;
        }
        return true;
    }

    bool analyse(TChannelLists& lists)
    {
        KeptLines log;
        TPairingThread analysis(log, Globals().ThreadPriority, lists, m_connector);
        for (std::size_t i = 0; i < m_jobs.Jobs.size(); ++i)
            if (!m_jobs.Jobs[i].Row.XMLTVData.empty())
                analysis.AddFileNameAndJobNo(m_jobs.Jobs[i].Row.XMLTVData, static_cast<int>(i),
                                             m_jobs.Jobs[i].Settings);
        const TWorkerOutcome outcome = analysis.RunHere();
        if (!outcome.Failed())
            return true;
        // The log's lines are those of the progress dialog; its carriage returns mean nothing on a terminal.
        for (std::string line : log.lines()) {
            std::erase(line, '\r');
            m_err << line << '\n';
        }
        fail("the channel analysis failed: " + RunErrorText(outcome.Code));
        return false;
    }

    int apply(const std::vector<MatchProposal>& proposals, const TChannelLists& lists)
    {
        std::vector<ProposedPair> wanted;
        for (const MatchProposal& proposal : proposals) {
            const TXMLTVChannel* xmltv = lists.XMLTVChannels.Items(proposal.xmltvIndex);
            std::vector<const TDVBVChannel*> services;
            for (const int index : proposedServices(proposal))
                services.push_back(lists.DVBVChannels.Items(index));
            if (!xmltv || !pairsWithoutReview(proposal, *xmltv, services, lists.Pairs, false))
                continue;
            for (const TDVBVChannel* service : services)
                wanted.push_back({xmltv, service});
        }
        const PairPlan plan = planPairs(wanted, lists.Pairs, false);
        if (plan.add.empty()) {
            m_err << kPrefix << "added 0 pairs; Pairings.xml is unchanged\n";
            return kPairRan;
        }
        // The analysis dropped the pairs of channels that DVBViewer does not have now; the file keeps them.
        TChannelPairList pairs;
        try {
            LoadPairings(PairingsFileName(), pairs, TPairingRunLink{[](const std::string&) {}, {}, nullptr});
        } catch (const std::exception& failure) {
            return fail(std::string("could not read Pairings.xml again: ") + failure.what() + "; nothing was changed");
        }
        int added = 0;
        for (const ProposedPair& pair : plan.add)
            if (pairs.IndexOf(pair.dvbv->rEPGChannelID, pair.xmltv->ID) < 0 &&
                AddChannelPair(pairs, *pair.dvbv, *pair.xmltv))
                ++added;
        std::string error;
        if (!SavePairings(Folders().DataFolder, pairs, &error))
            return fail(error);
        m_err << kPrefix << "added " << added << (added == 1 ? " pair" : " pairs") << " to " << Folders().DataFolder
              << "Pairings.xml\n";
        return kPairRan;
    }

    bool m_apply;
    std::ostream& m_out;
    std::ostream& m_err;
    IDVBViewerConnector& m_connector;
    TJobList m_jobs;
};

} // namespace

bool isPairCommand(const std::vector<std::string>& args)
{
    return !args.empty() && args.front() == "--pair";
}

int runPairCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   IDVBViewerConnector& connector)
{
    const bool apply = args.size() == 2 && args[1] == "--apply";
    if (!isPairCommand(args) || args.size() > 2 || (args.size() == 2 && !apply)) {
        err << "orvex: unknown arguments for --pair\nUsage: orvex --pair [--apply]\n";
        return kPairUsage;
    }
    return PairCommand(apply, out, err, connector).run();
}

} // namespace orvex
