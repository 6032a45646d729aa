<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>DesktopOpener</name>
    <message>
        <source>Cannot Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The desktop has no program that opens this. Open it yourself:

%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Orvex</name>
    <message>
        <source>Browse </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not create/show help window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not create/show window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Orvex needs to know where DVBViewer.exe is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse to the DVBViewer.exe you want to import XMLTV EPG into.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>orvex::ui::AboutBox</name>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Orvex</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Orvex (Auto Import XMLTV)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>orvex::ui::AskPairDialog</name>
    <message>
        <source>XMLTV:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>and</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DVBViewer:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Stop!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Ignore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Timings...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>orvex::ui::AutoPairDialog</name>
    <message>
        <source>Five &amp;passes, with questions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Best match (review a table)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Method</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto Pair Match/Search Criteria</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Go!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cha&amp;racters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Charac&amp;ters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Match</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>orvex::ui::AutomateDialog</name>
    <message>
        <source>Create Windows/Recording Service Task(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Task Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wake up minutes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Standby</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hibernate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;End Action:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Co&amp;py</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy Command &amp;Line to Clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Program:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parameters:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Co&amp;mmand Line:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schedule on this computer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Every day at (time of &amp;day):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>systemd user service</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>systemd user timer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy ser&amp;vice</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy t&amp;imer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Write systemd units</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Writes both files into the systemd folder of your user (~/.config/systemd/user/)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;rontab line:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cop&amp;y crontab line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not valid integer for Minutes<byte value="xd"/>
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The systemd folder of your user is unknown: neither XDG_CONFIG_HOME nor HOME is set.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The unit files could not be written:<byte value="xd"/>
</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Information</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>orvex::ui::BestMatchReviewModel</name>
    <message>
        <source>(no candidate)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (%2, %3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (sure)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>XMLTV channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>XMLTV ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Proposed DVBViewer channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confidence</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reason</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paired now with</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>orvex::ui::BestMatchReviewWindow</name>
    <message>
        <source>Best Match: Review the Proposed Pairings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unpaired channels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unsure proposals</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All channels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S&amp;how:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name or ID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>S&amp;earch:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Proposed pairings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select all rows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check &amp;shown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Uncheck shown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Pair checked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checked rows are paired. Space checks or unchecks the selected rows; double-click a proposed channel (or press F2) to choose another candidate.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of %2 channels checked, %3 shown</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>orvex::ui::CandidateDelegate</name>
    <message>
        <source>Proposed DVBViewer channel for %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>orvex::ui::ChannelSearchDialog</name>
    <message>
        <source>P&amp;rev    F1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Next    F2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;None&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;PAIR!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prev unpaired     F7</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next unpaired     F8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prev    F5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next    F6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>XMLTV:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>XMLTV Channels:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>orvex::ui::EPGFormatEditor</name>
    <message>
        <source>Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Where to display information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right click for menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>How to display information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Expand Tree</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Collapse Tree</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Delete all subnodes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>D&amp;elete focused subnode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ERROR: File does not exist: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error in file: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please do not overwrite Default.xml</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> was changed on disk since it was loaded. Overwrite?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save EPG Format file as</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> exists! Overwrite?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changes are not saved!!! Load anyway?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open EPG Format file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete all subnodes. Are you sure?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Changes are not saved!!! Exit anyway?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>orvex::ui::EPGFormatPages</name>
    <message>
        <source>Use &amp;Descriptor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Interpretation:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>orvex::ui::EPGFormatPreviewPane</name>
    <message>
        <source>Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sample programmes</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>orvex::ui::EditJobDialog</name>
    <message>
        <source>XMLTV Job Editor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No path required if stored in Orvex Data Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MUST start with http:// or https:// in case of a URL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refer to your grabber documentation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Can normally be left empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>XMLTV &amp;File Reading Engine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>St&amp;rict XML</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use UTC and PC Local  Time&amp;zone</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ad&amp;just Time Zone by (minutes):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Missing sto&amp;p times</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;alculate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max d&amp;uration is (minutes):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max duration (minutes)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select by Language (lang) attribute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sub-title (E&amp;vent)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;desc (Description)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keep</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move to Start of Description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Move to End of Description</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;EPG Format Editor...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This is a URL download.<byte value="xd"/>
You MUST supply a download filename for the XMLTV TV Data file.<byte value="xd"/>
ie. MyGuide.xml</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Illegal integer value</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select or key in TV data file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TV data (*.xml *.gz *.xz);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Grabber Executable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Programs and scripts (tv_grab_* *.sh *.py *.pl);;All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Working Directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select an EPG Format file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EPG Format files (*.xml)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select an EPG Format Language file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language files (*.xml)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>orvex::ui::HelpWindow</name>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>orvex::ui::InstallWindow</name>
    <message>
        <source>Install Orvex (Auto Import XMLTV)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse to DVBViewer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DVBViewer.exe:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DVBViewer Data Folder:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DVBViewer Data Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse to dvbviever.exe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please close running DVBViewer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to launch DVBViewer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The DVBViewer version is too old</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to close DVBViewer!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>orvex::ui::MainWindow</name>
    <message>
        <source>Orvex (Auto Import XMLTV)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>XMLTV EPG &amp;Job(s):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>XMLTV EPG Job(s):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;a href=&quot;data-folder&quot;&gt;Orvex Data Folder&lt;/a&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Orvex Data Folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove Job. Are you Sure?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The LOG file is created in silent modes only!
<byte value="xd"/>Read help file to &quot;Automate.&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Grabber executables present!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This process can NOT be interrupted!!!!<byte value="xd"/>
It can take quite some time (hours) if you have a huge EPG!<byte value="xd"/>
Do you really want this?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error on Launching Grabber/URL download. View LOG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No XMLTV Data files ready for Import!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test Import. This will delete all existing EPG in DVBViewer/Recording Service.<byte value="xd"/>
Can take some time. Are you sure?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to launch DVBViewer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Channel Paring. This will shorly launch DVBViewer if not running.<byte value="xd"/>
Then analyze all the XMLTV files.<byte value="xd"/>
Can take some time for big files. Are you sure?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to launch DVBViewer!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to minimize DVBViewer!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error on closing DVBViewer</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>orvex::ui::OptionsWindow</name>
    <message>
        <source>Automatic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Language:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(takes effect at the next start)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>General</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Old EPG prior to Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create LOG File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Max Size (KB):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import XMLTV EPG Into</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DVBViewer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording Service</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EPG Format Editor...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A guide with no paired programme, or with fewer than this share of what its last import delivered, is not imported and the old EPG is kept. 0 turns the check off.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refuse a guide below this share of its last import (0 = off):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>English</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deutsch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>German</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Syncronize (general)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Syncronize EPG reception of DVBViewer channels with Orvex pairings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set  EPG reception of DVBViewer channels back to default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To enable the upper buttons, close  DVBViewer (and stop Recording Service)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Run Syncronizer as Administrator</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Syncronizer:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select OSD Message Language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Timeout for OSD Progress Messages (Sec):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Timeout for OSD Error Messages (Sec):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Timeout for OSD Standby/Hibernate (Sec):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Timeout for OSD Close DVBViewer warning (Sec):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OSD Message Language:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On Orvex End Action do</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close DVBViewer if launched by Orvex</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Always close DVBViewer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Required!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Call Auto Timer after import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test Connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detect Clients</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Username:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP/Machine:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port (Required!):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause before Orvex  Standby/Hibernate (sec):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DVBViewer Clients (pc names) to update after import (Separate by comma):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E-mail notification</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E-mail server (SMTP)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SMTP-Server address (Host)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SMTP-Server:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SSL encryption</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use SSL encryption</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TLS v1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SSL v3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SSL v23</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No support</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Implicit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Require</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Explicit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Method:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TLS:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Your own E-mail address at SMTP-Server</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SMTP-Server user name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SMTP-Server password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Any E-mail(s). Separate using , or ;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sender E-mail:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>To:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send test E-mail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Include log file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Never</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>On error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Always</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send E-mail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Activate E-mail notification</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Install</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Install...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DVBViewer.exe Parameters:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Technical</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DVBViewer Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>As Items</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>As XML Text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chunk Size:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chunk Delay:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>XML Chunk Size:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>XML Chunk Delay:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Syncronizer did not end within </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> seconds; Orvex no longer waits for it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Global Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recording Service is running, but no port number is entered!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select an OSD Message Language file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language files (*.xml)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test E-Mail sent<byte value="xd"/>
Please check your inbox</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The EPG format editor is not yet available.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>orvex::ui::PairSearchDialog</name>
    <message>
        <source>S&amp;earch:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prev &amp;Match    F11</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next Ma&amp;tch    F12</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;None&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>orvex::ui::PairingWindow</name>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Best match failed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n pair(s) made.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n checked pair(s) left out: the DVBViewer channel is paired with another XMLTV channel already.</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pairing of XMLTV Channels and DVBViewer Channels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>XMLTV Channels:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DVBViewer Channels:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto &amp;Pair...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Unpair All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pair &amp;Search...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unpair all. Are you sure?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pairings are not saved! Save?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>orvex::ui::ProgressDialog</name>
    <message>
        <source>Importing EPG </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Progress messages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Items processed:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Count</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Progress</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File being read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>C&amp;ancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>orvex::ui::TimeShareDialog</name>
    <message>
        <source>Force Time Interval and/or Adjust Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;First Adjust Timings by (minutes): </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>O&amp;nly import XMLTV EPG in time interval :</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;From:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;To:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For the pairing of channels:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>XMLTV:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>with</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DVBViewer:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Then eventually:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&apos; is not a valid integer value</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>orvex::ui::XmltvSearchDialog</name>
    <message>
        <source>XMLTV Channel Search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Search:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>P&amp;rev    F1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Next    F2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>XMLTV:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
