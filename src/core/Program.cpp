#include "core/Program.h"

#include "core/Folders.h"
#include "core/Globals.h"
#include "core/Log.h"
#include "core/OSDStrings.h"
#include "core/OrvexException.h"
#include "core/RunState.h"
#include "core/Settings.h"
#include "platform/InstanceLock.h"

namespace orvex {

TProgram::TProgram(IUserMessages& messages) : FMessages(messages) {}

TProgram::~TProgram() = default;

bool TProgram::Initialize(const std::vector<std::string>& args, const std::string& commandLine)
{
    TRunState& state = RunState();
    const bool valid = ParseCommandLine(args, state);
    state.SilentMode = !valid || state.RunMode != TRunMode::SetUp;

    try {
        FSettings = std::make_unique<TSettings>(Folders().DataFolder + "Config.ini");
    } catch (const std::exception&) {
        if (!state.SilentMode)
            FMessages.ShowError("Could not access Data Folder/Config.ini");
        return false;
    }
    TGlobals& globals = Globals();
    globals.CreateLOGFile = FSettings->GetValue("Globals", "CreateLOGFile", true);
    globals.ReportMemoryLeaksOnShutdown = FSettings->GetValue("Globals", "ReportMemoryLeaksOnShutdown", false);

    // The data folder is taken before the LOG is opened: the size rule may empty the LOG, which must never happen
    // to the LOG of a run that is still going on.
    const std::string logFileName = Folders().DataFolder + "Orvex.LOG";
    if (!LockDataFolder()) {
        if (state.SilentMode && globals.CreateLOGFile)
            CreateAppendOnlyLog(logFileName);
        AddToLog("Another run of Orvex holds the data folder " + Folders().DataFolder + "; this run ends");
        return false;
    }
    if (state.SilentMode && globals.CreateLOGFile)
        CreateLog(logFileName, FSettings->GetValue("Globals", "MaxLOGSizeIndex", globals.MaxLOGSizeIndex));
    AddToLog("");
    AddToLog(std::string(70, '-'));
    AddToLog(commandLine);
    if (!valid) {
        AddToLog("ERROR: Illegal Command Line Parameters");
        return false;
    }

    OSDStrings().Clear();
    globals.OSDMessageLanguage = FSettings->GetValue("Globals", "OSDMessageLanguage", "English.xml");
    if (!LoadOSDLanguage(Folders().LanguageFolder + globals.OSDMessageLanguage)) {
        const std::string text = "Failed to load global Translation file: " + globals.OSDMessageLanguage;
        AddToLog(text);
        if (!state.SilentMode)
            FMessages.ShowError("Orvex: " + text);
        return false;
    }
    return true;
}

bool TProgram::LoadSettings()
{
    try {
        FJobs.Load(*FSettings, FSettings->GetValue("Globals", "OSDMessageLanguage", Globals().OSDMessageLanguage));
        LoadGlobals(*FSettings, Globals());
        return true;
    } catch (const std::exception& e) {
        const std::string text = "EXCEPTION MESSAGE---" + ExceptionClassName(e) + ":" + e.what();
        if (SilentMode())
            AddToLog(text);
        else
            FMessages.ShowError(text);
        return false;
    }
}

bool TProgram::IsInstalled() const
{
    return !Globals().DVBViewerFileName.empty() && !Globals().DVBViewerDataFolder.empty();
}

void TProgram::ReportNotInstalled() const
{
    AddToLog("ERROR: Orvex not properly installed");
}

void TProgram::SaveSettings()
{
    if (SilentMode() || !FSettings)
        return;
    FJobs.Save(*FSettings);
    SaveGlobals(*FSettings, Globals());
    FSaved = true;
}

bool TProgram::LockDataFolder()
{
    FInstanceLock = std::make_unique<platform::TInstanceLock>(Folders().DataFolder, "Orvex123456789");
    if (FInstanceLock->Acquired())
        return true;
    FInstanceLock.reset();
    return false;
}

void TProgram::Finalize()
{
    OSDStrings().Clear();
    CloseLog();
    if (FSettings && FSaved && !SilentMode() && !FSettings->Save())
        FMessages.ShowError("Failed to Save Config File");
    FSettings.reset();
    FInstanceLock.reset();
}

} // namespace orvex
