<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>DesktopOpener</name>
    <message>
        <source>Cannot Open</source>
        <translation>Öffnen nicht möglich</translation>
    </message>
    <message>
        <source>The desktop has no program that opens this. Open it yourself:

%1</source>
        <translation>Die Arbeitsumgebung hat kein Programm, das dies öffnet. Bitte selbst öffnen:

%1</translation>
    </message>
</context>
<context>
    <name>Orvex</name>
    <message>
        <source>Browse </source>
        <translation>Durchsuchen: </translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Could not create/show help window</source>
        <translation>Das Hilfefenster konnte nicht erstellt oder angezeigt werden</translation>
    </message>
    <message>
        <source>Could not create/show window</source>
        <translation>Das Fenster konnte nicht erstellt oder angezeigt werden</translation>
    </message>
    <message>
        <source>Orvex needs to know where DVBViewer.exe is.</source>
        <translation>Orvex muss wissen, wo DVBViewer.exe liegt.</translation>
    </message>
    <message>
        <source>Browse to the DVBViewer.exe you want to import XMLTV EPG into.</source>
        <translation>Wählen Sie die DVBViewer.exe, in die der XMLTV-Programmführer importiert werden soll.</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
</context>
<context>
    <name>orvex::ui::AboutBox</name>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Orvex</source>
        <translation>Orvex</translation>
    </message>
    <message>
        <source>Orvex (Auto Import XMLTV)</source>
        <translation>Orvex (automatischer XMLTV-Import)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Orvex on the web</source>
        <translation>Orvex im Web</translation>
    </message>
    <message>
        <source>Third party tools:</source>
        <translation>Werkzeuge von Drittanbietern:</translation>
    </message>
</context>
<context>
    <name>orvex::ui::AskPairDialog</name>
    <message>
        <source>XMLTV:</source>
        <translation>XMLTV:</translation>
    </message>
    <message>
        <source>and</source>
        <translation>und</translation>
    </message>
    <message>
        <source>DVBViewer:</source>
        <translation>DVBViewer:</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translation>&amp;Ja</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translation>&amp;Nein</translation>
    </message>
    <message>
        <source>&amp;Stop!</source>
        <translation>&amp;Stopp!</translation>
    </message>
    <message>
        <source>&amp;Ignore</source>
        <translation>&amp;Ignorieren</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Timings...</source>
        <translation>&amp;Zeiten...</translation>
    </message>
</context>
<context>
    <name>orvex::ui::AutoPairDialog</name>
    <message>
        <source>Five &amp;passes, with questions</source>
        <translation>Fünf &amp;Durchgänge, mit Rückfragen</translation>
    </message>
    <message>
        <source>&amp;Best match (review a table)</source>
        <translation>&amp;Beste Übereinstimmung (Tabelle prüfen)</translation>
    </message>
    <message>
        <source>Method</source>
        <translation>Verfahren</translation>
    </message>
    <message>
        <source>Auto Pair Match/Search Criteria</source>
        <translation>Automatische Zuordnung: Vergleichs- und Suchkriterien</translation>
    </message>
    <message>
        <source>&amp;Go!</source>
        <translation>&amp;Los!</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Cha&amp;racters</source>
        <translation>Zei&amp;chen</translation>
    </message>
    <message>
        <source>Charac&amp;ters</source>
        <translation>Zeiche&amp;n</translation>
    </message>
    <message>
        <source>Match</source>
        <translation>Vergleich</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suche</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>&amp;Exact Match</source>
        <translation>&amp;Exakte Übereinstimmung</translation>
    </message>
    <message>
        <source>&amp;XML TV channel name contained in DVBViewer name</source>
        <translation>&amp;XMLTV-Sendername im DVBViewer-Namen enthalten</translation>
    </message>
    <message>
        <source>&amp;DVBViewer channel name contained in XML TV name</source>
        <translation>&amp;DVBViewer-Sendername im XMLTV-Namen enthalten</translation>
    </message>
    <message>
        <source>Match &amp;First</source>
        <translation>&amp;Anfang gleich:</translation>
    </message>
    <message>
        <source>Match &amp;Any</source>
        <translation>Beliebiger &amp;Teil gleich:</translation>
    </message>
    <message>
        <source>Ask &amp;0</source>
        <translation>Fragen &amp;0</translation>
    </message>
    <message>
        <source>Ask &amp;1</source>
        <translation>Fragen &amp;1</translation>
    </message>
    <message>
        <source>Ask &amp;2</source>
        <translation>Fragen &amp;2</translation>
    </message>
    <message>
        <source>Ask &amp;3</source>
        <translation>Fragen &amp;3</translation>
    </message>
    <message>
        <source>Ask &amp;4</source>
        <translation>Fragen &amp;4</translation>
    </message>
    <message>
        <source>Search for EPG Sharing channels</source>
        <translation>Nach Sendern mit gemeinsamem EPG suchen</translation>
    </message>
    <message>
        <source>Search for Time Sharing channels</source>
        <translation>Nach Sendern mit geteilter Sendezeit suchen</translation>
    </message>
    <message>
        <source>Ignore &amp;Spaces and -</source>
        <translation>&amp;Leerzeichen und - ignorieren</translation>
    </message>
    <message>
        <source>Ignore &amp;Upper/Lower Case</source>
        <translation>Groß-/Klein&amp;schreibung ignorieren</translation>
    </message>
    <message>
        <source>Not a legal number</source>
        <translation>Keine gültige Zahl</translation>
    </message>
</context>
<context>
    <name>orvex::ui::AutomateDialog</name>
    <message>
        <source>Create Windows/Recording Service Task(s)</source>
        <translation>Aufgabe(n) für Windows/Aufnahmeservice erstellen</translation>
    </message>
    <message>
        <source>&amp;Task Type</source>
        <translation>&amp;Aufgabentyp</translation>
    </message>
    <message>
        <source>Wake up minutes</source>
        <translation>Wachdauer (Minuten)</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Standby</source>
        <translation>Standby</translation>
    </message>
    <message>
        <source>Hibernate</source>
        <translation>Ruhezustand</translation>
    </message>
    <message>
        <source>&amp;End Action:</source>
        <translation>Aktion am &amp;Ende:</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>Programm</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>Copy program</source>
        <translation>Programm kopieren</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>Co&amp;py</source>
        <translation>Ko&amp;pieren</translation>
    </message>
    <message>
        <source>Copy parameters</source>
        <translation>Parameter kopieren</translation>
    </message>
    <message>
        <source>Copy Command &amp;Line to Clipboard</source>
        <translation>Befehls&amp;zeile in die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>Program:</source>
        <translation>Programm:</translation>
    </message>
    <message>
        <source>Parameters:</source>
        <translation>Parameter:</translation>
    </message>
    <message>
        <source>Co&amp;mmand Line:</source>
        <translation>Befehlsz&amp;eile:</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Schedule on this computer</source>
        <translation>Zeitplan auf diesem Rechner</translation>
    </message>
    <message>
        <source>Every day at (time of &amp;day):</source>
        <translation>Täglich um (&amp;Uhrzeit):</translation>
    </message>
    <message>
        <source>systemd user service</source>
        <translation>systemd-Benutzerdienst</translation>
    </message>
    <message>
        <source>systemd user timer</source>
        <translation>systemd-Benutzer-Timer</translation>
    </message>
    <message>
        <source>Copy ser&amp;vice</source>
        <translation>&amp;Dienst kopieren</translation>
    </message>
    <message>
        <source>Copy t&amp;imer</source>
        <translation>&amp;Timer kopieren</translation>
    </message>
    <message>
        <source>&amp;Write systemd units</source>
        <translation>systemd-Units &amp;schreiben</translation>
    </message>
    <message>
        <source>Writes both files into the systemd folder of your user (~/.config/systemd/user/)</source>
        <translation>Schreibt beide Dateien in den systemd-Ordner Ihres Benutzers (~/.config/systemd/user/)</translation>
    </message>
    <message>
        <source>C&amp;rontab line:</source>
        <translation>C&amp;rontab-Zeile:</translation>
    </message>
    <message>
        <source>Cop&amp;y crontab line</source>
        <translation>Crontab-Zeile k&amp;opieren</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Not valid integer for Minutes<byte value="xd"/>
</source>
        <translation>Keine gültige Ganzzahl für die Minuten
</translation>
    </message>
    <message>
        <source>The systemd folder of your user is unknown: neither XDG_CONFIG_HOME nor HOME is set.</source>
        <translation>Der systemd-Ordner Ihres Benutzers ist unbekannt: weder XDG_CONFIG_HOME noch HOME ist gesetzt.</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>The unit files could not be written:<byte value="xd"/>
</source>
        <translation>Die Unit-Dateien konnten nicht geschrieben werden:
</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Grab Then Import</source>
        <translation>Grabben, dann importieren</translation>
    </message>
    <message>
        <source>Import only</source>
        <translation>Nur importieren</translation>
    </message>
    <message>
        <source>Grab only</source>
        <translation>Nur grabben</translation>
    </message>
    <message>
        <source>Wake up PC for (Minutes):</source>
        <translation>PC aufwecken für (Minuten):</translation>
    </message>
    <message>
        <source>%1.service or %1.timer already exists in %2.<byte value="xd"/>
Replace both files?</source>
        <translation>%1.service oder %1.timer gibt es in %2 bereits.<byte value="xd"/>
Beide Dateien ersetzen?</translation>
    </message>
    <message>
        <source>%1.service and %1.timer written to %2.<byte value="xd"/>
Start the timer with:<byte value="xd"/>
systemctl --user daemon-reload<byte value="xd"/>
systemctl --user enable --now %1.timer</source>
        <translation>%1.service und %1.timer wurden in %2 geschrieben.<byte value="xd"/>
Starten Sie den Timer mit:<byte value="xd"/>
systemctl --user daemon-reload<byte value="xd"/>
systemctl --user enable --now %1.timer</translation>
    </message>
</context>
<context>
    <name>orvex::ui::BestMatchReviewModel</name>
    <message>
        <source>(no candidate)</source>
        <translation>(kein Kandidat)</translation>
    </message>
    <message>
        <source>%1 (%2, %3)</source>
        <translation>%1 (%2, %3)</translation>
    </message>
    <message>
        <source>%1 (sure)</source>
        <translation>%1 (sicher)</translation>
    </message>
    <message>
        <source>XMLTV channel</source>
        <translation>XMLTV-Sender</translation>
    </message>
    <message>
        <source>XMLTV ID</source>
        <translation>XMLTV-ID</translation>
    </message>
    <message>
        <source>Proposed DVBViewer channel</source>
        <translation>Vorgeschlagener DVBViewer-Sender</translation>
    </message>
    <message>
        <source>Confidence</source>
        <translation>Sicherheit</translation>
    </message>
    <message>
        <source>Reason</source>
        <translation>Begründung</translation>
    </message>
    <message>
        <source>Paired now with</source>
        <translation>Jetzt zugeordnet zu</translation>
    </message>
</context>
<context>
    <name>orvex::ui::BestMatchReviewWindow</name>
    <message>
        <source>Best Match: Review the Proposed Pairings</source>
        <translation>Beste Übereinstimmung: vorgeschlagene Zuordnungen prüfen</translation>
    </message>
    <message>
        <source>Unpaired channels</source>
        <translation>Nicht zugeordnete Sender</translation>
    </message>
    <message>
        <source>Unsure proposals</source>
        <translation>Unsichere Vorschläge</translation>
    </message>
    <message>
        <source>All channels</source>
        <translation>Alle Sender</translation>
    </message>
    <message>
        <source>S&amp;how:</source>
        <translation>An&amp;zeigen:</translation>
    </message>
    <message>
        <source>Name or ID</source>
        <translation>Name oder ID</translation>
    </message>
    <message>
        <source>S&amp;earch:</source>
        <translation>S&amp;uchen:</translation>
    </message>
    <message>
        <source>Proposed pairings</source>
        <translation>Vorgeschlagene Zuordnungen</translation>
    </message>
    <message>
        <source>Select all rows</source>
        <translation>Alle Zeilen auswählen</translation>
    </message>
    <message>
        <source>Check &amp;shown</source>
        <translation>Angezeigte an&amp;haken</translation>
    </message>
    <message>
        <source>&amp;Uncheck shown</source>
        <translation>Angezeigte a&amp;bhaken</translation>
    </message>
    <message>
        <source>&amp;Pair checked</source>
        <translation>Angehakte &amp;zuordnen</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Checked rows are paired. Space checks or unchecks the selected rows; double-click a proposed channel (or press F2) to choose another candidate.</source>
        <translation>Angehakte Zeilen werden zugeordnet. Die Leertaste hakt die ausgewählten Zeilen an oder ab; ein Doppelklick auf einen vorgeschlagenen Sender (oder F2) wählt einen anderen Kandidaten.</translation>
    </message>
    <message>
        <source>%1 of %2 channels checked, %3 shown</source>
        <translation>%1 von %2 Sendern angehakt, %3 angezeigt</translation>
    </message>
</context>
<context>
    <name>orvex::ui::CandidateDelegate</name>
    <message>
        <source>Proposed DVBViewer channel for %1</source>
        <translation>Vorgeschlagener DVBViewer-Sender für %1</translation>
    </message>
</context>
<context>
    <name>orvex::ui::ChannelHideFilterDialog</name>
    <message>
        <source>&amp;FTA (not Encrypted)</source>
        <translation>&amp;Frei empfangbar (unverschlüsselt)</translation>
    </message>
    <message>
        <source>&amp;Encrypted</source>
        <translation>&amp;Verschlüsselt</translation>
    </message>
    <message>
        <source>&amp;Favorites</source>
        <translation>F&amp;avoriten</translation>
    </message>
    <message>
        <source>&amp;Non Favorites</source>
        <translation>&amp;Keine Favoriten</translation>
    </message>
    <message>
        <source>&amp;Radio</source>
        <translation>&amp;Radio</translation>
    </message>
    <message>
        <source>&amp;TV</source>
        <translation>&amp;TV</translation>
    </message>
    <message>
        <source>Currently &amp;Paired</source>
        <translation>Derzeit &amp;zugeordnet</translation>
    </message>
    <message>
        <source>Currently N&amp;ot Paired</source>
        <translation>Derzeit &amp;nicht zugeordnet</translation>
    </message>
    <message>
        <source>Currently T&amp;ime Shared</source>
        <translation>Derzeit mit &amp;geteilter Sendezeit</translation>
    </message>
    <message>
        <source>Currently Not Ti&amp;me Shared</source>
        <translation>Derzeit &amp;ohne geteilte Sendezeit</translation>
    </message>
    <message>
        <source>Do NOT Show (DVBV tree)</source>
        <translation>NICHT anzeigen (DVBViewer-Baum)</translation>
    </message>
</context>
<context>
    <name>orvex::ui::ChannelSearchDialog</name>
    <message>
        <source>&lt;None&gt;</source>
        <translation>&lt;Keiner&gt;</translation>
    </message>
    <message>
        <source>&amp;PAIR!</source>
        <translation>&amp;ZUORDNEN!</translation>
    </message>
    <message>
        <source>Prev unpaired     F7</source>
        <translation>Vorheriger nicht zugeordneter     F7</translation>
    </message>
    <message>
        <source>Next unpaired     F8</source>
        <translation>Nächster nicht zugeordneter     F8</translation>
    </message>
    <message>
        <source>Prev    F5</source>
        <translation>Zurück    F5</translation>
    </message>
    <message>
        <source>Next    F6</source>
        <translation>Weiter    F6</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>XMLTV:</source>
        <translation>XMLTV:</translation>
    </message>
    <message>
        <source>XMLTV Channels:</source>
        <translation>XMLTV-Sender:</translation>
    </message>
    <message>
        <source>No DVBViewer channel contains &quot;%1&quot;.</source>
        <translation>Kein DVBViewer-Sender enthält „%1“.</translation>
    </message>
    <message>
        <source>No XMLTV channel contains &quot;%1&quot;.</source>
        <translation>Kein XMLTV-Sender enthält „%1“.</translation>
    </message>
    <message>
        <source>DVBViewer Channel Search</source>
        <translation>DVBViewer-Sendersuche</translation>
    </message>
    <message>
        <source>&amp;Search:</source>
        <translation>&amp;Suchen:</translation>
    </message>
    <message>
        <source>Found DVBViewer:</source>
        <translation>Gefunden (DVBViewer):</translation>
    </message>
</context>
<context>
    <name>orvex::ui::DomainMessages</name>
    <message>
        <source>ERROR: %1</source>
        <translation>FEHLER: %1</translation>
    </message>
    <message>
        <source>Reading DVBViewer Channels</source>
        <translation>Lesen der DVBViewer-Sender</translation>
    </message>
    <message>
        <source>Allocating nemory</source>
        <translation>Reservieren von Arbeitsspeicher</translation>
    </message>
    <message>
        <source>Cancelled by user</source>
        <translation>Vom Benutzer abgebrochen</translation>
    </message>
    <message>
        <source>Reading file Pairings.xml</source>
        <translation>Lesen der Datei Pairings.xml</translation>
    </message>
    <message>
        <source>Unknown Importing EPG</source>
        <translation>Unbekannter Fehler beim EPG-Import</translation>
    </message>
    <message>
        <source>No Channels is paired</source>
        <translation>Kein Sender ist zugeordnet</translation>
    </message>
    <message>
        <source>DVBViewer closed during operation</source>
        <translation>DVBViewer wurde während des Vorgangs beendet</translation>
    </message>
    <message>
        <source>Could not connect to DVBViewer</source>
        <translation>Keine Verbindung zu DVBViewer möglich</translation>
    </message>
    <message>
        <source>Unknown analysing files</source>
        <translation>Unbekannter Fehler beim Analysieren der Dateien</translation>
    </message>
    <message>
        <source>Reading File</source>
        <translation>Lesen der Datei</translation>
    </message>
    <message>
        <source>Writing File</source>
        <translation>Schreiben der Datei</translation>
    </message>
    <message>
        <source>Grabber program could not be started</source>
        <translation>Das Grabber-Programm konnte nicht gestartet werden</translation>
    </message>
    <message>
        <source>Grabber program failed while starting or running</source>
        <translation>Das Grabber-Programm ist beim Start oder während der Ausführung fehlgeschlagen</translation>
    </message>
    <message>
        <source>Creating XML file</source>
        <translation>Erstellen der XML-Datei</translation>
    </message>
    <message>
        <source>File not Found</source>
        <translation>Datei nicht gefunden</translation>
    </message>
    <message>
        <source>File is not a legal XML file</source>
        <translation>Die Datei ist keine gültige XML-Datei</translation>
    </message>
    <message>
        <source>Contact your XMLTV provider to correct the error</source>
        <translation>Bitte lassen Sie den Fehler von Ihrem XMLTV-Anbieter beheben</translation>
    </message>
    <message>
        <source>Creating FDVBViewer</source>
        <translation>Herstellen der Verbindung zu DVBViewer</translation>
    </message>
    <message>
        <source>Posting to Recording Service</source>
        <translation>Senden an den Aufnahmeservice</translation>
    </message>
    <message>
        <source>DVBViewer version is too Old</source>
        <translation>Die DVBViewer-Version ist zu alt</translation>
    </message>
    <message>
        <source>Connected to wrong instance of DVBViewer</source>
        <translation>Mit der falschen DVBViewer-Instanz verbunden</translation>
    </message>
    <message>
        <source>Missing XMLTV download file name</source>
        <translation>Dateiname für den XMLTV-Download fehlt</translation>
    </message>
    <message>
        <source>InternetOpen, see GetLastError in log</source>
        <translation>InternetOpen, siehe GetLastError im LOG</translation>
    </message>
    <message>
        <source>InternetOpenURL, see GetLastError in log</source>
        <translation>InternetOpenURL, siehe GetLastError im LOG</translation>
    </message>
    <message>
        <source>InternetReadFile, see GetLastError in log</source>
        <translation>InternetReadFile, siehe GetLastError im LOG</translation>
    </message>
    <message>
        <source>Recording Service http GET</source>
        <translation>HTTP-GET an den Aufnahmeservice</translation>
    </message>
    <message>
        <source>Recording Service http POST</source>
        <translation>HTTP-POST an den Aufnahmeservice</translation>
    </message>
    <message>
        <source>Internet file download</source>
        <translation>Download der Internetdatei</translation>
    </message>
    <message>
        <source>Unknown Checking URL</source>
        <translation>Unbekannter Fehler beim Prüfen der URL</translation>
    </message>
    <message>
        <source>Offline Or No InternetConnection</source>
        <translation>Offline oder keine Internetverbindung</translation>
    </message>
    <message>
        <source>401: Not authorised</source>
        <translation>401: Nicht autorisiert</translation>
    </message>
    <message>
        <source>404: Internet file not found</source>
        <translation>404: Internetdatei nicht gefunden</translation>
    </message>
    <message>
        <source>500: Internal server error</source>
        <translation>500: Interner Serverfehler</translation>
    </message>
    <message>
        <source>A status code left unhandled</source>
        <translation>Ein nicht behandelter Statuscode</translation>
    </message>
    <message>
        <source>COM call IDVBViewer2.EPGManager2.ImportEPG(xml) failed</source>
        <translation>COM-Aufruf IDVBViewer2.EPGManager2.ImportEPG(xml) fehlgeschlagen</translation>
    </message>
    <message>
        <source>Guide refused, old EPG kept</source>
        <translation>Programmführer abgelehnt, der bisherige EPG bleibt erhalten</translation>
    </message>
    <message>
        <source>Out of memory</source>
        <translation>Nicht genügend Arbeitsspeicher</translation>
    </message>
    <message>
        <source>Error connecting!</source>
        <translation>Fehler beim Verbinden!</translation>
    </message>
    <message>
        <source>Succes!</source>
        <translation>Erfolgreich!</translation>
    </message>
    <message>
        <source>Get Error: %1 failed. GetLastError = %2</source>
        <translation>Fehler beim Abruf: %1 fehlgeschlagen. GetLastError = %2</translation>
    </message>
    <message>
        <source>Please close running DVBViewer.</source>
        <translation>Bitte den laufenden DVBViewer schließen.</translation>
    </message>
    <message>
        <source>Invalid SMTP server name &quot;%1&quot;</source>
        <translation>Ungültiger SMTP-Servername „%1“</translation>
    </message>
    <message>
        <source>Invalid SMTP port %1</source>
        <translation>Ungültiger SMTP-Port %1</translation>
    </message>
    <message>
        <source>Invalid TLS mode %1</source>
        <translation>Ungültiger TLS-Modus %1</translation>
    </message>
    <message>
        <source>Invalid sender E-mail address &quot;%1&quot;</source>
        <translation>Ungültige Absenderadresse „%1“</translation>
    </message>
    <message>
        <source>No recipient E-mail address</source>
        <translation>Keine Empfängeradresse angegeben</translation>
    </message>
    <message>
        <source>Invalid recipient E-mail address &quot;%1&quot;</source>
        <translation>Ungültige Empfängeradresse „%1“</translation>
    </message>
    <message>
        <source>Cannot create the SMTP client</source>
        <translation>Der SMTP-Client kann nicht erstellt werden</translation>
    </message>
    <message>
        <source>SMTP %1: the server does not offer STARTTLS, so the login is not sent and the mail is not sent</source>
        <translation>SMTP %1: Der Server bietet kein STARTTLS an; die Anmeldedaten und die E-Mail werden daher nicht gesendet</translation>
    </message>
    <message>
        <source>Syncronizer MUST reside in Orvex Data Folder</source>
        <translation>Der Synchronisierer MUSS im Orvex-Datenordner liegen</translation>
    </message>
    <message>
        <source>Syncronizer executable not found.</source>
        <translation>Programmdatei des Synchronisierers nicht gefunden.</translation>
    </message>
    <message>
        <source>Syncronizer.LOG not found.</source>
        <translation>Syncronizer.LOG nicht gefunden.</translation>
    </message>
    <message>
        <source>Reasons could be:</source>
        <translation>Mögliche Gründe:</translation>
    </message>
    <message>
        <source>The Syncronizer failed to save it.</source>
        <translation>Der Synchronisierer konnte sie nicht speichern.</translation>
    </message>
    <message>
        <source>Another instance of the Syncronizer is running</source>
        <translation>Eine andere Instanz des Synchronisierers läuft</translation>
    </message>
    <message>
        <source>Unterminated quote in the parameters</source>
        <translation>Nicht geschlossenes Anführungszeichen in den Parametern</translation>
    </message>
    <message>
        <source>The %1 &quot;%2&quot; holds a control character (such as a line break), which a scheduled run cannot be given.</source>
        <translation>Der %1 „%2“ enthält ein Steuerzeichen (etwa einen Zeilenumbruch), das einem geplanten Lauf nicht übergeben werden kann.</translation>
    </message>
    <message>
        <source>The %1 holds bytes that are not UTF-8 text, which a scheduled run cannot be given.</source>
        <translation>Der %1 enthält Bytes, die kein UTF-8-Text sind und einem geplanten Lauf nicht übergeben werden können.</translation>
    </message>
    <message>
        <source>The %1 &quot;%2&quot; is not an absolute path.</source>
        <translation>Der %1 „%2“ ist kein absoluter Pfad.</translation>
    </message>
    <message>
        <source>The parameters &quot;%1&quot; hold a character other than letters, digits, &quot;-&quot; and blanks.</source>
        <translation>Die Parameter „%1“ enthalten ein anderes Zeichen als Buchstaben, Ziffern, „-“ und Leerzeichen.</translation>
    </message>
    <message>
        <source>program path</source>
        <translation>Programmpfad</translation>
    </message>
    <message>
        <source>data folder</source>
        <translation>Datenordner</translation>
    </message>
    <message>
        <source>runtime folder</source>
        <translation>Laufzeitordner</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>File does not exist: %1</source>
        <translation>Die Datei existiert nicht: %1</translation>
    </message>
    <message>
        <source>Failed to Save Config File</source>
        <translation>Die Konfigurationsdatei konnte nicht gespeichert werden</translation>
    </message>
    <message>
        <source>The data folder %1 does not exist yet.</source>
        <translation>Der Datenordner %1 existiert noch nicht.</translation>
    </message>
    <message>
        <source>Lay it out now with the shipped EPG formats and languages?</source>
        <translation>Jetzt mit den mitgelieferten EPG-Formaten und Sprachdateien anlegen?</translation>
    </message>
    <message>
        <source>Could not lay out the data folder %1: %2</source>
        <translation>Der Datenordner %1 konnte nicht angelegt werden: %2</translation>
    </message>
    <message>
        <source>Could not access Data Folder/Config.ini</source>
        <translation>Kein Zugriff auf Datenordner/Config.ini</translation>
    </message>
    <message>
        <source>Orvex: Failed to load global Translation file: %1</source>
        <translation>Orvex: Die globale Übersetzungsdatei konnte nicht geladen werden: %1</translation>
    </message>
</context>
<context>
    <name>orvex::ui::EPGFormatEditor</name>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Where to display information</source>
        <translation>Wo die Informationen erscheinen</translation>
    </message>
    <message>
        <source>Right click for menu</source>
        <translation>Rechtsklick öffnet das Menü</translation>
    </message>
    <message>
        <source>How to display information</source>
        <translation>Wie die Informationen erscheinen</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>Ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Speichern &amp;unter...</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Expand Tree</source>
        <translation>Baum &amp;aufklappen</translation>
    </message>
    <message>
        <source>&amp;Collapse Tree</source>
        <translation>Baum &amp;zuklappen</translation>
    </message>
    <message>
        <source>&amp;Delete all subnodes</source>
        <translation>Alle Unterknoten &amp;löschen</translation>
    </message>
    <message>
        <source>D&amp;elete focused subnode</source>
        <translation>Markierten Unterknoten l&amp;öschen</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>ERROR: File does not exist: </source>
        <translation>FEHLER: Die Datei existiert nicht: </translation>
    </message>
    <message>
        <source>Error in file: </source>
        <translation>Fehler in der Datei: </translation>
    </message>
    <message>
        <source>Please do not overwrite Default.xml</source>
        <translation>Bitte Default.xml nicht überschreiben</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>File </source>
        <translation>Die Datei </translation>
    </message>
    <message>
        <source> was changed on disk since it was loaded. Overwrite?</source>
        <translation> wurde seit dem Laden auf der Festplatte geändert. Überschreiben?</translation>
    </message>
    <message>
        <source>Save EPG Format file as</source>
        <translation>EPG-Formatdatei speichern unter</translation>
    </message>
    <message>
        <source> exists! Overwrite?</source>
        <translation> existiert bereits! Überschreiben?</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>Changes are not saved!!! Load anyway?</source>
        <translation>Änderungen sind nicht gespeichert!!! Trotzdem laden?</translation>
    </message>
    <message>
        <source>Open EPG Format file</source>
        <translation>EPG-Formatdatei öffnen</translation>
    </message>
    <message>
        <source>Delete all subnodes. Are you sure?</source>
        <translation>Alle Unterknoten löschen. Sind Sie sicher?</translation>
    </message>
    <message>
        <source>Changes are not saved!!! Exit anyway?</source>
        <translation>Änderungen sind nicht gespeichert!!! Trotzdem beenden?</translation>
    </message>
    <message>
        <source>EPG Format Editor</source>
        <translation>EPG-Formateditor</translation>
    </message>
</context>
<context>
    <name>orvex::ui::EPGFormatNames</name>
    <message>
        <source>Actors (Cast)</source>
        <translation>Darsteller (Besetzung)</translation>
    </message>
    <message>
        <source>Adapters</source>
        <translation>Bearbeiter (Vorlage)</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Ton</translation>
    </message>
    <message>
        <source>Category (Genre)</source>
        <translation>Kategorie (Genre)</translation>
    </message>
    <message>
        <source>Commentators</source>
        <translation>Kommentatoren</translation>
    </message>
    <message>
        <source>Composers</source>
        <translation>Komponisten</translation>
    </message>
    <message>
        <source>Country</source>
        <translation>Land</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Directors</source>
        <translation>Regie</translation>
    </message>
    <message>
        <source>Editors</source>
        <translation>Schnitt</translation>
    </message>
    <message>
        <source>Episode ()</source>
        <translation>Folge ()</translation>
    </message>
    <message>
        <source>Episode (onscreen)</source>
        <translation>Folge (onscreen)</translation>
    </message>
    <message>
        <source>Episode (xmltv_ns)</source>
        <translation>Folge (xmltv_ns)</translation>
    </message>
    <message>
        <source>Guests</source>
        <translation>Gäste</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Sprache</translation>
    </message>
    <message>
        <source>Last Chance</source>
        <translation>Letzte Gelegenheit</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Länge</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Original Language</source>
        <translation>Originalsprache</translation>
    </message>
    <message>
        <source>Premiere</source>
        <translation>Erstausstrahlung</translation>
    </message>
    <message>
        <source>Presenters</source>
        <translation>Moderation</translation>
    </message>
    <message>
        <source>Previously Shown</source>
        <translation>Wiederholung</translation>
    </message>
    <message>
        <source>Producers</source>
        <translation>Produktion</translation>
    </message>
    <message>
        <source>Rating</source>
        <translation>Altersfreigabe</translation>
    </message>
    <message>
        <source>Some Text</source>
        <translation>Freier Text</translation>
    </message>
    <message>
        <source>Star Rating</source>
        <translation>Sternebewertung</translation>
    </message>
    <message>
        <source>Subtitles</source>
        <translation>Untertitelung</translation>
    </message>
    <message>
        <source>Video Aspect</source>
        <translation>Bildformat</translation>
    </message>
    <message>
        <source>Video Color B/W</source>
        <translation>Farbe/Schwarzweiß</translation>
    </message>
    <message>
        <source>Video Quality</source>
        <translation>Bildqualität</translation>
    </message>
    <message>
        <source>Writers</source>
        <translation>Drehbuch</translation>
    </message>
    <message>
        <source>Start Of Title</source>
        <translation>Anfang des Titels</translation>
    </message>
    <message>
        <source>End Of Title</source>
        <translation>Ende des Titels</translation>
    </message>
    <message>
        <source>Start Of Subtitle</source>
        <translation>Anfang des Untertitels</translation>
    </message>
    <message>
        <source>End Of Subtitle</source>
        <translation>Ende des Untertitels</translation>
    </message>
    <message>
        <source>Start Of Description</source>
        <translation>Anfang der Beschreibung</translation>
    </message>
    <message>
        <source>End Of Description</source>
        <translation>Ende der Beschreibung</translation>
    </message>
    <message>
        <source>StartParagraph%1</source>
        <translation>Absatzanfang %1</translation>
    </message>
    <message>
        <source>EndParagraph%1</source>
        <translation>Absatzende %1</translation>
    </message>
</context>
<context>
    <name>orvex::ui::EPGFormatPages</name>
    <message>
        <source>Use &amp;Descriptor</source>
        <translation>&amp;Bezeichnung verwenden</translation>
    </message>
    <message>
        <source>&amp;Interpretation:</source>
        <translation>&amp;Deutung:</translation>
    </message>
    <message>
        <source>A&amp;ctor output:</source>
        <translation>Ausgabe der &amp;Darsteller:</translation>
    </message>
    <message>
        <source>S&amp;earch for ETSI 300 468 integer code</source>
        <translation>Nach ETSI-300-468-&amp;Zahlencode suchen</translation>
    </message>
    <message>
        <source>Don&apos;t add te&amp;xt if ETSI number found</source>
        <translation>Keinen Te&amp;xt hinzufügen, wenn eine ETSI-Nummer gefunden wurde</translation>
    </message>
    <message>
        <source>O&amp;nly use language from language file</source>
        <translation>&amp;Nur die Sprache aus der Sprachdatei verwenden</translation>
    </message>
    <message>
        <source>Log Genre Search Res&amp;ult</source>
        <translation>Ergebnis der Genre-Suche &amp;protokollieren</translation>
    </message>
    <message>
        <source>O&amp;utput</source>
        <translation>A&amp;usgabe</translation>
    </message>
    <message>
        <source>Rating system(Country) from language file</source>
        <translation>Freigabesystem (Land) aus der Sprachdatei</translation>
    </message>
    <message>
        <source>All ratings</source>
        <translation>Alle Freigaben</translation>
    </message>
    <message>
        <source>&amp;Format</source>
        <translation>&amp;Format</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>Value/system(Country)</source>
        <translation>Wert/System (Land)</translation>
    </message>
    <message>
        <source>Star O&amp;ff:</source>
        <translation>Stern a&amp;us:</translation>
    </message>
    <message>
        <source>Star O&amp;n:</source>
        <translation>Stern &amp;an:</translation>
    </message>
    <message>
        <source>Normali&amp;ze to out of (stars):</source>
        <translation>Normieren auf &amp;höchstens (Sterne):</translation>
    </message>
    <message>
        <source>S&amp;eason Output:</source>
        <translation>&amp;Staffel-Ausgabe:</translation>
    </message>
    <message>
        <source>E&amp;pisode Output:</source>
        <translation>&amp;Folgen-Ausgabe:</translation>
    </message>
    <message>
        <source>Pa&amp;rt Output:</source>
        <translation>&amp;Teil-Ausgabe:</translation>
    </message>
    <message>
        <source>De&amp;limiter (Season/Episode/Part):</source>
        <translation>T&amp;rennzeichen (Staffel/Folge/Teil):</translation>
    </message>
    <message>
        <source>O&amp;ut Of Delimiter:</source>
        <translation>Trennzeichen für „&amp;von“:</translation>
    </message>
    <message>
        <source>Ignore Seaso&amp;n</source>
        <translation>Staffel &amp;ignorieren</translation>
    </message>
    <message>
        <source>I&amp;gnore Part</source>
        <translation>Teil i&amp;gnorieren</translation>
    </message>
    <message>
        <source>Su&amp;btract 1 from Episode (fix)</source>
        <translation>1 von der Folge abzie&amp;hen (Korrektur)</translation>
    </message>
    <message>
        <source>&amp;Key in any text:</source>
        <translation>Beliebigen Text &amp;eingeben:</translation>
    </message>
    <message>
        <source>&amp;Format:</source>
        <translation>&amp;Format:</translation>
    </message>
    <message>
        <source>s&amp;ystem:</source>
        <translation>S&amp;ystem:</translation>
    </message>
</context>
<context>
    <name>orvex::ui::EPGFormatPreviewPane</name>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Preview text</source>
        <translation>Vorschautext</translation>
    </message>
    <message>
        <source>Sample programmes</source>
        <translation>Beispielsendungen</translation>
    </message>
    <message>
        <source>Without labels (%1). </source>
        <translation>Ohne Beschriftungen (%1). </translation>
    </message>
    <message>
        <source>Programmes from %1</source>
        <translation>Sendungen aus %1</translation>
    </message>
</context>
<context>
    <name>orvex::ui::EditJobDialog</name>
    <message>
        <source>XMLTV Job Editor</source>
        <translation>XMLTV-Auftragseditor</translation>
    </message>
    <message>
        <source>No path required if stored in Orvex Data Folder</source>
        <translation>Kein Pfad nötig, wenn die Datei im Orvex-Datenordner liegt</translation>
    </message>
    <message>
        <source>MUST start with http:// or https:// in case of a URL</source>
        <translation>Eine URL MUSS mit http:// oder https:// beginnen</translation>
    </message>
    <message>
        <source>Refer to your grabber documentation</source>
        <translation>Siehe die Dokumentation Ihres Grabbers</translation>
    </message>
    <message>
        <source>Can normally be left empty</source>
        <translation>Kann normalerweise leer bleiben</translation>
    </message>
    <message>
        <source>XMLTV &amp;File Reading Engine</source>
        <translation>XMLTV-&amp;Leseverfahren</translation>
    </message>
    <message>
        <source>St&amp;rict XML</source>
        <translation>St&amp;riktes XML</translation>
    </message>
    <message>
        <source>Use UTC and PC Local  Time&amp;zone</source>
        <translation>UTC und lokale &amp;Zeitzone des PCs verwenden</translation>
    </message>
    <message>
        <source>Ad&amp;just Time Zone by (minutes):</source>
        <translation>Zeitzone &amp;verschieben um (Minuten):</translation>
    </message>
    <message>
        <source>Missing sto&amp;p times</source>
        <translation>Fehlende &amp;Endzeiten</translation>
    </message>
    <message>
        <source>C&amp;alculate</source>
        <translation>&amp;Berechnen</translation>
    </message>
    <message>
        <source>Max d&amp;uration is (minutes):</source>
        <translation>Höchst&amp;dauer (Minuten):</translation>
    </message>
    <message>
        <source>Max duration (minutes)</source>
        <translation>Höchstdauer (Minuten)</translation>
    </message>
    <message>
        <source>Select by Language (lang) attribute</source>
        <translation>Nach Sprachattribut (lang) auswählen</translation>
    </message>
    <message>
        <source>&amp;title</source>
        <translation>&amp;title (Titel)</translation>
    </message>
    <message>
        <source>sub-title (E&amp;vent)</source>
        <translation>sub-title (Ereig&amp;nis)</translation>
    </message>
    <message>
        <source>&amp;desc (Description)</source>
        <translation>desc (Be&amp;schreibung)</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>Behalten</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Move to Start of Description</source>
        <translation>An den Anfang der Beschreibung</translation>
    </message>
    <message>
        <source>Move to End of Description</source>
        <translation>An das Ende der Beschreibung</translation>
    </message>
    <message>
        <source>&amp;EPG Format Editor...</source>
        <translation>EPG-&amp;Formateditor...</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>This is a URL download.<byte value="xd"/>
You MUST supply a download filename for the XMLTV TV Data file.<byte value="xd"/>
ie. MyGuide.xml</source>
        <translation>Dies ist ein Download von einer URL.
Sie MÜSSEN einen Dateinamen für die XMLTV-Programmdatei angeben,
z. B. MyGuide.xml</translation>
    </message>
    <message>
        <source>Illegal integer value</source>
        <translation>Ungültige Ganzzahl</translation>
    </message>
    <message>
        <source>Select or key in TV data file</source>
        <translation>TV-Datendatei auswählen oder eingeben</translation>
    </message>
    <message>
        <source>TV data (*.xml *.gz *.xz);;All files (*)</source>
        <translation>TV-Daten (*.xml *.gz *.xz);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Select Grabber Executable</source>
        <translation>Grabber-Programm auswählen</translation>
    </message>
    <message>
        <source>Programs and scripts (tv_grab_* *.sh *.py *.pl);;All files (*)</source>
        <translation>Programme und Skripte (tv_grab_* *.sh *.py *.pl);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Select Working Directory</source>
        <translation>Arbeitsordner auswählen</translation>
    </message>
    <message>
        <source>Select an EPG Format file</source>
        <translation>EPG-Formatdatei auswählen</translation>
    </message>
    <message>
        <source>EPG Format files (*.xml)</source>
        <translation>EPG-Formatdateien (*.xml)</translation>
    </message>
    <message>
        <source>Select an EPG Format Language file</source>
        <translation>Sprachdatei für das EPG-Format auswählen</translation>
    </message>
    <message>
        <source>Language files (*.xml)</source>
        <translation>Sprachdateien (*.xml)</translation>
    </message>
    <message>
        <source>XMLTV TV Data file</source>
        <translation>XMLTV-Programmdatei</translation>
    </message>
    <message>
        <source>Grabber executable</source>
        <translation>Grabber-Programm</translation>
    </message>
    <message>
        <source>Grabber Working Directory</source>
        <translation>Grabber-Arbeitsordner</translation>
    </message>
    <message>
        <source>&amp;XMLTV TV Data file :</source>
        <translation>&amp;XMLTV-Programmdatei:</translation>
    </message>
    <message>
        <source>&amp;Grabber executable/URL:</source>
        <translation>&amp;Grabber-Programm/URL:</translation>
    </message>
    <message>
        <source>Grabber &amp;Parameters:</source>
        <translation>Grabber-&amp;Parameter:</translation>
    </message>
    <message>
        <source>Grabber &amp;Working Directory:</source>
        <translation>Grabber-Arbe&amp;itsordner:</translation>
    </message>
    <message>
        <source>Format file</source>
        <translation>Formatdatei</translation>
    </message>
    <message>
        <source>Format Language file</source>
        <translation>Format-Sprachdatei</translation>
    </message>
    <message>
        <source>For&amp;mat file:</source>
        <translation>For&amp;matdatei:</translation>
    </message>
    <message>
        <source>Format &amp;Language file:</source>
        <translation>Format-Spra&amp;chdatei:</translation>
    </message>
    <message>
        <source>Original XMLTV sub-t&amp;itle (Event):</source>
        <translation>&amp;Ursprünglicher XMLTV-sub-title (Ereignis):</translation>
    </message>
    <message>
        <source>Microsoft MSXML DOM (for tests only)</source>
        <translation>Microsoft MSXML DOM (nur für Tests)</translation>
    </message>
    <message>
        <source>Most programmes are in %1; the format language %2 matches them.</source>
        <translation>Die meisten Sendungen passen zur Formatsprache %2 (%1).</translation>
    </message>
</context>
<context>
    <name>orvex::ui::HelpWindow</name>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Help text</source>
        <translation>Hilfetext</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>Help-%1</source>
        <translation>Hilfe-%1</translation>
    </message>
</context>
<context>
    <name>orvex::ui::InstallWindow</name>
    <message>
        <source>Install Orvex (Auto Import XMLTV)</source>
        <translation>Orvex installieren (automatischer XMLTV-Import)</translation>
    </message>
    <message>
        <source>Browse to DVBViewer</source>
        <translation>DVBViewer suchen</translation>
    </message>
    <message>
        <source>DVBViewer.exe:</source>
        <translation>DVBViewer.exe:</translation>
    </message>
    <message>
        <source>DVBViewer Data Folder:</source>
        <translation>DVBViewer-Datenordner:</translation>
    </message>
    <message>
        <source>Browse to dvbviever.exe</source>
        <translation>dvbviewer.exe suchen</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Please close running DVBViewer.</source>
        <translation>Bitte den laufenden DVBViewer schließen.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Failed to launch DVBViewer</source>
        <translation>DVBViewer konnte nicht gestartet werden</translation>
    </message>
    <message>
        <source>The DVBViewer version is too old</source>
        <translation>Die DVBViewer-Version ist zu alt</translation>
    </message>
    <message>
        <source>Failed to close DVBViewer!</source>
        <translation>DVBViewer konnte nicht geschlossen werden!</translation>
    </message>
    <message>
        <source>&amp;Execute</source>
        <translation>&amp;Ausführen</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Read Me!</source>
        <translation>&amp;Lies mich!</translation>
    </message>
    <message>
        <source>Unknown - Click Execute to detect.</source>
        <translation>Unbekannt – zum Ermitteln auf „Ausführen“ klicken.</translation>
    </message>
</context>
<context>
    <name>orvex::ui::JobListModel</name>
    <message>
        <source>XMLTV data</source>
        <translation>XMLTV-Daten</translation>
    </message>
    <message>
        <source>Grabber Executable/URL</source>
        <translation>Grabber-Programm/URL</translation>
    </message>
    <message>
        <source>Parameters</source>
        <translation>Parameter</translation>
    </message>
    <message>
        <source>Working Directory</source>
        <translation>Arbeitsordner</translation>
    </message>
</context>
<context>
    <name>orvex::ui::MainWindow</name>
    <message>
        <source>Orvex (Auto Import XMLTV)</source>
        <translation>Orvex (automatischer XMLTV-Import)</translation>
    </message>
    <message>
        <source>XMLTV EPG &amp;Job(s):</source>
        <translation>XMLTV-EPG-&amp;Aufträge:</translation>
    </message>
    <message>
        <source>XMLTV EPG Job(s):</source>
        <translation>XMLTV-EPG-Aufträge:</translation>
    </message>
    <message>
        <source>&lt;a href=&quot;data-folder&quot;&gt;Orvex Data Folder&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;data-folder&quot;&gt;Orvex-Datenordner&lt;/a&gt;</translation>
    </message>
    <message>
        <source>Orvex Data Folder</source>
        <translation>Orvex-Datenordner</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>Remove Job. Are you Sure?</source>
        <translation>Auftrag entfernen. Sind Sie sicher?</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>The LOG file is created in silent modes only!
<byte value="xd"/>Read help file to &quot;Automate.&quot;</source>
        <translation>Die LOG-Datei wird nur in den stillen Modi erstellt!

Siehe die Hilfe zu „Automate“.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>No Grabber executables present!</source>
        <translation>Keine Grabber-Programme vorhanden!</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>This process can NOT be interrupted!!!!<byte value="xd"/>
It can take quite some time (hours) if you have a huge EPG!<byte value="xd"/>
Do you really want this?</source>
        <translation>Dieser Vorgang kann NICHT unterbrochen werden!!!!
Bei einem sehr großen EPG kann er lange dauern (Stunden)!
Wollen Sie das wirklich?</translation>
    </message>
    <message>
        <source>Error on Launching Grabber/URL download. View LOG</source>
        <translation>Fehler beim Start des Grabbers oder beim Download von der URL. Siehe LOG</translation>
    </message>
    <message>
        <source>No XMLTV Data files ready for Import!</source>
        <translation>Keine XMLTV-Datendateien zum Import bereit!</translation>
    </message>
    <message>
        <source>Test Import. This will delete all existing EPG in DVBViewer/Recording Service.<byte value="xd"/>
Can take some time. Are you sure?</source>
        <translation>Testimport. Dabei wird der gesamte vorhandene EPG in DVBViewer/Aufnahmeservice gelöscht.
Das kann etwas dauern. Sind Sie sicher?</translation>
    </message>
    <message>
        <source>Failed to launch DVBViewer</source>
        <translation>DVBViewer konnte nicht gestartet werden</translation>
    </message>
    <message>
        <source>Channel Paring. This will shorly launch DVBViewer if not running.<byte value="xd"/>
Then analyze all the XMLTV files.<byte value="xd"/>
Can take some time for big files. Are you sure?</source>
        <translation>Senderzuordnung. DVBViewer wird gleich gestartet, falls er nicht läuft.
Dann werden alle XMLTV-Dateien ausgewertet.
Bei großen Dateien kann das dauern. Sind Sie sicher?</translation>
    </message>
    <message>
        <source>Failed to launch DVBViewer!</source>
        <translation>DVBViewer konnte nicht gestartet werden!</translation>
    </message>
    <message>
        <source>Failed to minimize DVBViewer!</source>
        <translation>DVBViewer konnte nicht minimiert werden!</translation>
    </message>
    <message>
        <source>Error on closing DVBViewer</source>
        <translation>Fehler beim Schließen von DVBViewer</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>Hinzu&amp;fügen</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Ändern</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>&amp;Channel Pairing</source>
        <translation>&amp;Senderzuordnung</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>&amp;Test Import</source>
        <translation>&amp;Testimport</translation>
    </message>
    <message>
        <source>A&amp;utomate</source>
        <translation>A&amp;utomatisieren</translation>
    </message>
    <message>
        <source>Run &amp;Grabber(s)</source>
        <translation>&amp;Grabber starten</translation>
    </message>
    <message>
        <source>View &amp;LOG</source>
        <translation>&amp;LOG anzeigen</translation>
    </message>
    <message>
        <source>View Re&amp;port</source>
        <translation>Be&amp;richt anzeigen</translation>
    </message>
    <message>
        <source>&amp;Help!</source>
        <translation>&amp;Hilfe!</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>A&amp;bout</source>
        <translation>&amp;Über</translation>
    </message>
    <message>
        <source>Running Grabber(s)</source>
        <translation>Grabber laufen</translation>
    </message>
    <message>
        <source>Importing EPG</source>
        <translation>EPG wird importiert</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Analyzing Files</source>
        <translation>Dateien werden ausgewertet</translation>
    </message>
    <message>
        <source>Wrong DVBViewer is running:</source>
        <translation>Es läuft ein falscher DVBViewer:</translation>
    </message>
    <message>
        <source>Error on importing EPG</source>
        <translation>Fehler beim EPG-Import</translation>
    </message>
    <message>
        <source>Connected to a wrong DVBViewer.exe:</source>
        <translation>Mit einer falschen DVBViewer.exe verbunden:</translation>
    </message>
    <message>
        <source>Error on Analyzing files</source>
        <translation>Fehler beim Analysieren der Dateien</translation>
    </message>
</context>
<context>
    <name>orvex::ui::MatchReasons</name>
    <message>
        <source>same name</source>
        <translation>gleicher Name</translation>
    </message>
    <message>
        <source>alias</source>
        <translation>Alias</translation>
    </message>
    <message>
        <source>same name, other country</source>
        <translation>gleicher Name, anderes Land</translation>
    </message>
    <message>
        <source>same name without country</source>
        <translation>gleicher Name ohne Land</translation>
    </message>
    <message>
        <source>alias without country</source>
        <translation>Alias ohne Land</translation>
    </message>
    <message>
        <source>name begins the same</source>
        <translation>Name beginnt gleich</translation>
    </message>
    <message>
        <source>shorter name</source>
        <translation>kürzerer Name</translation>
    </message>
    <message>
        <source>words contained</source>
        <translation>Wörter enthalten</translation>
    </message>
    <message>
        <source>name with +</source>
        <translation>Name mit +</translation>
    </message>
    <message>
        <source>similar name</source>
        <translation>ähnlicher Name</translation>
    </message>
    <message>
        <source>map</source>
        <translation>Sendertabelle</translation>
    </message>
    <message>
        <source>%1 (id)</source>
        <translation>%1 (ID)</translation>
    </message>
    <message>
        <source>%1, other country</source>
        <translation>%1, anderes Land</translation>
    </message>
    <message>
        <source>same name without %1</source>
        <translation>gleicher Name ohne %1</translation>
    </message>
    <message>
        <source>Channel map %1 could not be downloaded; it is left out</source>
        <translation>Die Sendertabelle %1 konnte nicht heruntergeladen werden; sie wird nicht verwendet</translation>
    </message>
    <message>
        <source>Channel map %1 could not be downloaded; the copy kept from before is used</source>
        <translation>Die Sendertabelle %1 konnte nicht heruntergeladen werden; die zuvor gespeicherte Kopie wird verwendet</translation>
    </message>
    <message>
        <source>Channel map %1 not found; it is left out</source>
        <translation>Die Sendertabelle %1 wurde nicht gefunden; sie wird nicht verwendet</translation>
    </message>
    <message>
        <source>Channel map %1 cannot be read (%2); it is left out</source>
        <translation>Die Sendertabelle %1 kann nicht gelesen werden (%2); sie wird nicht verwendet</translation>
    </message>
    <message>
        <source>Channel aliases: cannot read %1</source>
        <translation>Senderalias-Liste: %1 kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>Channel aliases: %1 line(s) of %2 skipped</source>
        <translation>Senderalias-Liste: %1 Zeile(n) von %2 übersprungen</translation>
    </message>
</context>
<context>
    <name>orvex::ui::OptionsWindow</name>
    <message>
        <source>Automatic</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>&amp;Language:</source>
        <translation>&amp;Sprache:</translation>
    </message>
    <message>
        <source>(takes effect at the next start)</source>
        <translation>(gilt ab dem nächsten Start)</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Delete Old EPG prior to Import</source>
        <translation>Alten EPG vor dem Import löschen</translation>
    </message>
    <message>
        <source>Create LOG File</source>
        <translation>LOG-Datei erstellen</translation>
    </message>
    <message>
        <source>Max Size (KB):</source>
        <translation>Höchstgröße (KB):</translation>
    </message>
    <message>
        <source>Import XMLTV EPG Into</source>
        <translation>XMLTV-EPG importieren in</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>DVBViewer</source>
        <translation>DVBViewer</translation>
    </message>
    <message>
        <source>Recording Service</source>
        <translation>Aufnahmeservice</translation>
    </message>
    <message>
        <source>EPG Format Editor...</source>
        <translation>EPG-Formateditor...</translation>
    </message>
    <message>
        <source>A guide with no paired programme, or with fewer than this share of what its last import delivered, is not imported and the old EPG is kept. 0 turns the check off.</source>
        <translation>Ein Programmführer ohne zugeordnete Sendung oder mit weniger als diesem Anteil des letzten Imports wird nicht importiert; der alte EPG bleibt erhalten. 0 schaltet die Prüfung aus.</translation>
    </message>
    <message>
        <source>Refuse a guide below this share of its last import (0 = off):</source>
        <translation>Programmführer unter diesem Anteil des letzten Imports ablehnen (0 = aus):</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Deutsch</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>German</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>Syncronize (general)</source>
        <translation>Synchronisieren (allgemein)</translation>
    </message>
    <message>
        <source>Syncronize EPG reception of DVBViewer channels with Orvex pairings</source>
        <translation>EPG-Empfang der DVBViewer-Sender mit den Orvex-Zuordnungen abgleichen</translation>
    </message>
    <message>
        <source>Set  EPG reception of DVBViewer channels back to default</source>
        <translation>EPG-Empfang der DVBViewer-Sender auf den Standard zurücksetzen</translation>
    </message>
    <message>
        <source>To enable the upper buttons, close  DVBViewer (and stop Recording Service)</source>
        <translation>Um die oberen Schaltflächen freizugeben, DVBViewer schließen (und den Aufnahmeservice anhalten)</translation>
    </message>
    <message>
        <source>Run Syncronizer as Administrator</source>
        <translation>Synchronisierer als Administrator ausführen</translation>
    </message>
    <message>
        <source>Syncronizer:</source>
        <translation>Synchronisierer:</translation>
    </message>
    <message>
        <source>Select OSD Message Language</source>
        <translation>Sprache der OSD-Meldungen auswählen</translation>
    </message>
    <message>
        <source>Timeout for OSD Progress Messages (Sec):</source>
        <translation>Anzeigedauer der OSD-Fortschrittsmeldungen (s):</translation>
    </message>
    <message>
        <source>Timeout for OSD Error Messages (Sec):</source>
        <translation>Anzeigedauer der OSD-Fehlermeldungen (s):</translation>
    </message>
    <message>
        <source>Timeout for OSD Standby/Hibernate (Sec):</source>
        <translation>Anzeigedauer der OSD-Meldung Standby/Ruhezustand (s):</translation>
    </message>
    <message>
        <source>Timeout for OSD Close DVBViewer warning (Sec):</source>
        <translation>Anzeigedauer der OSD-Warnung „DVBViewer schließen“ (s):</translation>
    </message>
    <message>
        <source>OSD Message Language:</source>
        <translation>Sprache der OSD-Meldungen:</translation>
    </message>
    <message>
        <source>On Orvex End Action do</source>
        <translation>Wenn Orvex endet</translation>
    </message>
    <message>
        <source>Nothing</source>
        <translation>Nichts tun</translation>
    </message>
    <message>
        <source>Close DVBViewer if launched by Orvex</source>
        <translation>DVBViewer schließen, wenn Orvex ihn gestartet hat</translation>
    </message>
    <message>
        <source>Always close DVBViewer</source>
        <translation>DVBViewer immer schließen</translation>
    </message>
    <message>
        <source>Required!</source>
        <translation>Erforderlich!</translation>
    </message>
    <message>
        <source>Call Auto Timer after import</source>
        <translation>Nach dem Import den Auto-Timer aufrufen</translation>
    </message>
    <message>
        <source>Test Connection</source>
        <translation>Verbindung testen</translation>
    </message>
    <message>
        <source>Detect Clients</source>
        <translation>Clients erkennen</translation>
    </message>
    <message>
        <source>Username:</source>
        <translation>Benutzername:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Passwort:</translation>
    </message>
    <message>
        <source>IP/Machine:</source>
        <translation>IP/Rechner:</translation>
    </message>
    <message>
        <source>Port (Required!):</source>
        <translation>Port (erforderlich!):</translation>
    </message>
    <message>
        <source>Pause before Orvex  Standby/Hibernate (sec):</source>
        <translation>Pause vor Standby/Ruhezustand durch Orvex (s):</translation>
    </message>
    <message>
        <source>DVBViewer Clients (pc names) to update after import (Separate by comma):</source>
        <translation>Nach dem Import zu aktualisierende DVBViewer-Clients (Rechnernamen, durch Komma getrennt):</translation>
    </message>
    <message>
        <source>E-mail notification</source>
        <translation>E-Mail-Benachrichtigung</translation>
    </message>
    <message>
        <source>E-mail server (SMTP)</source>
        <translation>E-Mail-Server (SMTP)</translation>
    </message>
    <message>
        <source>SMTP-Server address (Host)</source>
        <translation>Adresse des SMTP-Servers (Host)</translation>
    </message>
    <message>
        <source>SMTP-Server:</source>
        <translation>SMTP-Server:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>SSL encryption</source>
        <translation>SSL-Verschlüsselung</translation>
    </message>
    <message>
        <source>Use</source>
        <translation>Verwenden</translation>
    </message>
    <message>
        <source>Use SSL encryption</source>
        <translation>SSL-Verschlüsselung verwenden</translation>
    </message>
    <message>
        <source>TLS v1</source>
        <translation>TLS v1</translation>
    </message>
    <message>
        <source>SSL v3</source>
        <translation>SSL v3</translation>
    </message>
    <message>
        <source>SSL v23</source>
        <translation>SSL v23</translation>
    </message>
    <message>
        <source>No support</source>
        <translation>Keine Unterstützung</translation>
    </message>
    <message>
        <source>Implicit</source>
        <translation>Implizit</translation>
    </message>
    <message>
        <source>Require</source>
        <translation>Erforderlich</translation>
    </message>
    <message>
        <source>Explicit</source>
        <translation>Explizit</translation>
    </message>
    <message>
        <source>Method:</source>
        <translation>Verfahren:</translation>
    </message>
    <message>
        <source>TLS:</source>
        <translation>TLS:</translation>
    </message>
    <message>
        <source> Your own E-mail address at SMTP-Server</source>
        <translation> Ihre eigene E-Mail-Adresse beim SMTP-Server</translation>
    </message>
    <message>
        <source>SMTP-Server user name</source>
        <translation>Benutzername beim SMTP-Server</translation>
    </message>
    <message>
        <source>SMTP-Server password</source>
        <translation>Passwort beim SMTP-Server</translation>
    </message>
    <message>
        <source>Any E-mail(s). Separate using , or ;</source>
        <translation>Beliebige E-Mail-Adresse(n), getrennt durch , oder ;</translation>
    </message>
    <message>
        <source>Sender E-mail:</source>
        <translation>Absender-E-Mail:</translation>
    </message>
    <message>
        <source>User name:</source>
        <translation>Benutzername:</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>To:</source>
        <translation>An:</translation>
    </message>
    <message>
        <source>Send test E-mail</source>
        <translation>Test-E-Mail senden</translation>
    </message>
    <message>
        <source>Include log file</source>
        <translation>LOG-Datei anhängen</translation>
    </message>
    <message>
        <source>Never</source>
        <translation>Nie</translation>
    </message>
    <message>
        <source>On error</source>
        <translation>Bei Fehlern</translation>
    </message>
    <message>
        <source>Always</source>
        <translation>Immer</translation>
    </message>
    <message>
        <source>Send E-mail</source>
        <translation>E-Mail senden</translation>
    </message>
    <message>
        <source>Activate E-mail notification</source>
        <translation>E-Mail-Benachrichtigung einschalten</translation>
    </message>
    <message>
        <source>Install</source>
        <translation>Installation</translation>
    </message>
    <message>
        <source>Install...</source>
        <translation>Installieren...</translation>
    </message>
    <message>
        <source>DVBViewer.exe Parameters:</source>
        <translation>Parameter für DVBViewer.exe:</translation>
    </message>
    <message>
        <source>Technical</source>
        <translation>Technik</translation>
    </message>
    <message>
        <source>DVBViewer Import</source>
        <translation>DVBViewer-Import</translation>
    </message>
    <message>
        <source>As Items</source>
        <translation>Als Einträge</translation>
    </message>
    <message>
        <source>As XML Text</source>
        <translation>Als XML-Text</translation>
    </message>
    <message>
        <source>Chunk Size:</source>
        <translation>Blockgröße:</translation>
    </message>
    <message>
        <source>Chunk Delay:</source>
        <translation>Blockpause:</translation>
    </message>
    <message>
        <source>XML Chunk Size:</source>
        <translation>XML-Blockgröße:</translation>
    </message>
    <message>
        <source>XML Chunk Delay:</source>
        <translation>XML-Blockpause:</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>The Syncronizer did not end within </source>
        <translation>Der Synchronisierer hat sich nicht innerhalb von </translation>
    </message>
    <message>
        <source> seconds; Orvex no longer waits for it.</source>
        <translation> Sekunden beendet; Orvex wartet nicht länger auf ihn.</translation>
    </message>
    <message>
        <source>Global Options</source>
        <translation>Globale Optionen</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation>&amp;Übernehmen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Recording Service is running, but no port number is entered!</source>
        <translation>Der Aufnahmeservice läuft, aber es ist keine Portnummer eingetragen!</translation>
    </message>
    <message>
        <source>Select an OSD Message Language file</source>
        <translation>Sprachdatei für die OSD-Meldungen auswählen</translation>
    </message>
    <message>
        <source>Language files (*.xml)</source>
        <translation>Sprachdateien (*.xml)</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Test E-Mail sent<byte value="xd"/>
Please check your inbox</source>
        <translation>Test-E-Mail gesendet
Bitte prüfen Sie Ihren Posteingang</translation>
    </message>
    <message>
        <source>The EPG format editor is not yet available.</source>
        <translation>Der EPG-Formateditor ist noch nicht verfügbar.</translation>
    </message>
    <message>
        <source>Orvex Data Folder</source>
        <translation>Orvex-Datenordner</translation>
    </message>
    <message>
        <source>DVBViewer Data Folder</source>
        <translation>DVBViewer-Datenordner</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>„%1“ ist keine gültige Ganzzahl</translation>
    </message>
    <message>
        <source>Failed to load global Translation file: </source>
        <translation>Die globale Übersetzungsdatei konnte nicht geladen werden: </translation>
    </message>
</context>
<context>
    <name>orvex::ui::PairSearchDialog</name>
    <message>
        <source>S&amp;earch:</source>
        <translation>S&amp;uchen:</translation>
    </message>
    <message>
        <source>Prev &amp;Match    F11</source>
        <translation>Vorheriger &amp;Treffer    F11</translation>
    </message>
    <message>
        <source>Next Ma&amp;tch    F12</source>
        <translation>Nächster Tre&amp;ffer    F12</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&lt;None&gt;</source>
        <translation>&lt;Keiner&gt;</translation>
    </message>
    <message>
        <source>Pairing Search</source>
        <translation>Zuordnungssuche</translation>
    </message>
    <message>
        <source>&amp;Search (DVBViewer):</source>
        <translation>&amp;Suchen (DVBViewer):</translation>
    </message>
    <message>
        <source>DVBViewer:</source>
        <translation>DVBViewer:</translation>
    </message>
    <message>
        <source>&amp;Auto Paste</source>
        <translation>&amp;Automatisch einfügen</translation>
    </message>
</context>
<context>
    <name>orvex::ui::PairingWindow</name>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Best match failed: %1</source>
        <translation>Beste Übereinstimmung fehlgeschlagen: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n pair(s) made.</source>
        <translation>
            <numerusform>%n Zuordnung erstellt.</numerusform>
            <numerusform>%n Zuordnungen erstellt.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n checked pair(s) left out: the DVBViewer channel is paired with another XMLTV channel already.</source>
        <translation>
            <numerusform>%n angehakte Zuordnung ausgelassen: der DVBViewer-Sender ist bereits einem anderen XMLTV-Sender zugeordnet.</numerusform>
            <numerusform>%n angehakte Zuordnungen ausgelassen: der DVBViewer-Sender ist bereits einem anderen XMLTV-Sender zugeordnet.</numerusform>
        </translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Pairing of XMLTV Channels and DVBViewer Channels</source>
        <translation>Zuordnung von XMLTV-Sendern zu DVBViewer-Sendern</translation>
    </message>
    <message>
        <source>XMLTV Channels:</source>
        <translation>XMLTV-Sender:</translation>
    </message>
    <message>
        <source>DVBViewer Channels:</source>
        <translation>DVBViewer-Sender:</translation>
    </message>
    <message>
        <source>Auto &amp;Pair...</source>
        <translation>Automatisch &amp;zuordnen...</translation>
    </message>
    <message>
        <source>&amp;Unpair All</source>
        <translation>Alle Zuordnungen &amp;aufheben</translation>
    </message>
    <message>
        <source>Pair &amp;Search...</source>
        <translation>Zuordnung &amp;suchen...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Help!</source>
        <translation>&amp;Hilfe!</translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation>&amp;Übernehmen</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Unpair all. Are you sure?</source>
        <translation>Alle Zuordnungen aufheben. Sind Sie sicher?</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Bestätigen</translation>
    </message>
    <message>
        <source>Pairings are not saved! Save?</source>
        <translation>Die Zuordnungen sind nicht gespeichert! Speichern?</translation>
    </message>
    <message>
        <source>XMLTV Channels</source>
        <translation>XMLTV-Sender</translation>
    </message>
    <message>
        <source>DVBViewer Channels</source>
        <translation>DVBViewer-Sender</translation>
    </message>
    <message>
        <source>PAIR?</source>
        <translation>ZUORDNEN?</translation>
    </message>
    <message>
        <source>UNPAIR?    (Or Set/Edit Timings)</source>
        <translation>ZUORDNUNG AUFHEBEN?    (Oder Zeiten festlegen/ändern)</translation>
    </message>
    <message>
        <source>UNPAIR?</source>
        <translation>ZUORDNUNG AUFHEBEN?</translation>
    </message>
    <message>
        <source>Exact</source>
        <translation>Exakt</translation>
    </message>
    <message>
        <source>XMLTV name in DVBVierwer name</source>
        <translation>XMLTV-Name im DVBViewer-Namen</translation>
    </message>
    <message>
        <source>DVBViewer name in XMLTV name</source>
        <translation>DVBViewer-Name im XMLTV-Namen</translation>
    </message>
    <message>
        <source>First %1 Characters</source>
        <translation>Erste %1 Zeichen</translation>
    </message>
    <message>
        <source>Any %1 Characters</source>
        <translation>Beliebige %1 Zeichen</translation>
    </message>
    <message>
        <source>&amp;Expand Tree</source>
        <translation>Baum &amp;aufklappen</translation>
    </message>
    <message>
        <source>&amp;Collapse Tree</source>
        <translation>Baum &amp;zuklappen</translation>
    </message>
    <message>
        <source>Show [&amp;XMLTV ID]</source>
        <translation>[&amp;XMLTV-ID] anzeigen</translation>
    </message>
    <message>
        <source>&amp;Alpha Sorted</source>
        <translation>Alp&amp;habetisch sortiert</translation>
    </message>
    <message>
        <source>&amp;Search...</source>
        <translation>&amp;Suchen...</translation>
    </message>
    <message>
        <source>Hide Filter...</source>
        <translation>Ausblendfilter...</translation>
    </message>
    <message>
        <source>&amp;Prev</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>&amp;Next</source>
        <translation>&amp;Weiter</translation>
    </message>
    <message>
        <source>P&amp;rev Unpaired</source>
        <translation>V&amp;orheriger nicht zugeordneter</translation>
    </message>
    <message>
        <source>Nex&amp;t Unpaired</source>
        <translation>&amp;Nächster nicht zugeordneter</translation>
    </message>
    <message>
        <source>Show F&amp;ull Path (DVBViewer Channels)</source>
        <translation>&amp;Vollständigen Pfad anzeigen (DVBViewer-Sender)</translation>
    </message>
    <message>
        <source>Show S&amp;mall Path (DVBViewer Channels)</source>
        <translation>&amp;Kurzen Pfad anzeigen (DVBViewer-Sender)</translation>
    </message>
    <message>
        <source>Show N&amp;o Path (DVBViewer Channels)</source>
        <translation>Pfad a&amp;usblenden (DVBViewer-Sender)</translation>
    </message>
    <message>
        <source>Show [NID-&amp;TID-SID-Tuner]</source>
        <translation>[NID-&amp;TID-SID-Tuner] anzeigen</translation>
    </message>
    <message>
        <source>Show C&amp;hannel No</source>
        <translation>Sender&amp;nummer anzeigen</translation>
    </message>
    <message>
        <source>&amp;List View</source>
        <translation>&amp;Listenansicht</translation>
    </message>
    <message>
        <source>Hide &amp;Filter...</source>
        <translation>Ausblend&amp;filter...</translation>
    </message>
    <message>
        <source>Show F&amp;ull Path</source>
        <translation>&amp;Vollständigen Pfad anzeigen</translation>
    </message>
    <message>
        <source>Show S&amp;mall Path</source>
        <translation>&amp;Kurzen Pfad anzeigen</translation>
    </message>
    <message>
        <source>Show N&amp;o Path</source>
        <translation>Pfad a&amp;usblenden</translation>
    </message>
    <message>
        <source>PAIR?    (Match type: %1)</source>
        <translation>ZUORDNEN?    (Übereinstimmung: %1)</translation>
    </message>
    <message>
        <source>Auto Pair Session Finished.</source>
        <translation>Automatische Zuordnung beendet.</translation>
    </message>
    <message>
        <source>Could not write file Pairings.xml<byte value="xd"/>
Please if possible rename Pairings.bak to Pairings.xml</source>
        <translation>Die Datei Pairings.xml konnte nicht geschrieben werden.<byte value="xd"/>
Bitte benennen Sie, wenn möglich, Pairings.bak in Pairings.xml um.</translation>
    </message>
</context>
<context>
    <name>orvex::ui::ProgressDialog</name>
    <message>
        <source>File being read</source>
        <translation>Gelesene Datei</translation>
    </message>
    <message>
        <source>Time left</source>
        <translation>Verbleibende Zeit</translation>
    </message>
    <message>
        <source>About %1 s left</source>
        <translation>Noch etwa %1 s</translation>
    </message>
    <message>
        <source>About %1 min %2 s left</source>
        <translation>Noch etwa %1 min %2 s</translation>
    </message>
    <message>
        <source>Importing EPG </source>
        <translation>EPG wird importiert </translation>
    </message>
    <message>
        <source>Progress messages</source>
        <translation>Fortschrittsmeldungen</translation>
    </message>
    <message>
        <source>Items processed:</source>
        <translation>Verarbeitete Einträge:</translation>
    </message>
    <message>
        <source>Count</source>
        <translation>Anzahl</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>C&amp;ancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Reading: </source>
        <translation>Wird gelesen: </translation>
    </message>
</context>
<context>
    <name>orvex::ui::SearchGrid</name>
    <message>
        <source>P&amp;rev    F1</source>
        <translation>Zu&amp;rück    F1</translation>
    </message>
    <message>
        <source>&amp;Next    F2</source>
        <translation>&amp;Weiter    F2</translation>
    </message>
    <message>
        <source>&amp;Ignore Spaces and -</source>
        <translation>&amp;Leerzeichen und - ignorieren</translation>
    </message>
    <message>
        <source>Ignore Upper/Lower &amp;Case</source>
        <translation>Groß-/Klein&amp;schreibung ignorieren</translation>
    </message>
    <message>
        <source>&lt;none&gt;</source>
        <translation>&lt;keiner&gt;</translation>
    </message>
</context>
<context>
    <name>orvex::ui::TimeShareDialog</name>
    <message>
        <source>Force Time Interval and/or Adjust Time</source>
        <translation>Zeitraum erzwingen und/oder Zeiten verschieben</translation>
    </message>
    <message>
        <source>&amp;First Adjust Timings by (minutes): </source>
        <translation>&amp;Zuerst die Zeiten verschieben um (Minuten): </translation>
    </message>
    <message>
        <source>O&amp;nly import XMLTV EPG in time interval :</source>
        <translation>N&amp;ur XMLTV-EPG in diesem Zeitraum importieren:</translation>
    </message>
    <message>
        <source>&amp;From:</source>
        <translation>&amp;Von:</translation>
    </message>
    <message>
        <source>&amp;To:</source>
        <translation>&amp;Bis:</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>For the pairing of channels:</source>
        <translation>Für die Zuordnung der Sender:</translation>
    </message>
    <message>
        <source>XMLTV:</source>
        <translation>XMLTV:</translation>
    </message>
    <message>
        <source>with</source>
        <translation>mit</translation>
    </message>
    <message>
        <source>DVBViewer:</source>
        <translation>DVBViewer:</translation>
    </message>
    <message>
        <source>Then eventually:</source>
        <translation>Danach gegebenenfalls:</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>„%1“ ist keine gültige Ganzzahl</translation>
    </message>
</context>
<context>
    <name>orvex::ui::XmltvHideFilterDialog</name>
    <message>
        <source>Currently &amp;Paired</source>
        <translation>Derzeit &amp;zugeordnet</translation>
    </message>
    <message>
        <source>Currently &amp;Not Paired</source>
        <translation>Derzeit &amp;nicht zugeordnet</translation>
    </message>
    <message>
        <source>Currently &amp;EPG Shared</source>
        <translation>Derzeit mit &amp;gemeinsamem EPG</translation>
    </message>
    <message>
        <source>Currently No&amp;t EPG Shared</source>
        <translation>Derzeit &amp;ohne gemeinsamen EPG</translation>
    </message>
    <message>
        <source>Do NOT Show (XMLTV tree)</source>
        <translation>NICHT anzeigen (XMLTV-Baum)</translation>
    </message>
</context>
<context>
    <name>orvex::ui::XmltvSearchDialog</name>
    <message>
        <source>XMLTV Channel Search</source>
        <translation>XMLTV-Sendersuche</translation>
    </message>
    <message>
        <source>&amp;Search:</source>
        <translation>&amp;Suchen:</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>XMLTV:</source>
        <translation>XMLTV:</translation>
    </message>
    <message>
        <source>No XMLTV channel contains &quot;%1&quot;.</source>
        <translation>Kein XMLTV-Sender enthält „%1“.</translation>
    </message>
</context>
</TS>
