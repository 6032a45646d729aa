<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>orvex::tandrel::SynchronizerMessages</name>
    <message>
        <source>Probling logging</source>
        <translation>Problem beim Protokollieren</translation>
    </message>
    <message>
        <source>Problems reading: Tandrel.ini</source>
        <translation>Probleme beim Lesen: Tandrel.ini</translation>
    </message>
    <message>
        <source>Problems reading: %1</source>
        <translation>Probleme beim Lesen: %1</translation>
    </message>
    <message>
        <source>Problems in bakup channels.dat to channels.dat</source>
        <translation>Probleme beim Sichern von channels.dat nach channels.dat</translation>
    </message>
    <message>
        <source>Problems in renaming channelsOrvex.dat to channelsOrvex.bak</source>
        <translation>Probleme beim Umbenennen von channelsOrvex.dat in channelsOrvex.bak</translation>
    </message>
    <message>
        <source>Problems in bakup channels.dat to channelsOrvex.dat</source>
        <translation>Probleme beim Sichern von channels.dat nach channelsOrvex.dat</translation>
    </message>
    <message>
        <source>Problems reading channels.dat</source>
        <translation>Probleme beim Lesen von channels.dat</translation>
    </message>
    <message>
        <source>Problems setting EPGFlags</source>
        <translation>Probleme beim Setzen der EPGFlags</translation>
    </message>
    <message>
        <source>Problems overwriting original channels.dat</source>
        <translation>Probleme beim Überschreiben der ursprünglichen channels.dat</translation>
    </message>
    <message>
        <source>Problems logging channel names</source>
        <translation>Probleme beim Protokollieren der Sendernamen</translation>
    </message>
    <message>
        <source>Recommended: %1</source>
        <translation>Empfehlung: %1</translation>
    </message>
    <message>
        <source>Delete the file Tandrel.ini and launch Tandrel.exe from Orvex Data Folder</source>
        <translation>Löschen Sie die Datei Tandrel.ini und starten Sie Tandrel.exe aus dem Orvex-Datenordner</translation>
    </message>
    <message>
        <source>You might want to manually restore channels.dat or channelsOrvex.dat from Orvex Data Folder</source>
        <translation>Stellen Sie channels.dat oder channelsOrvex.dat gegebenenfalls von Hand aus dem Orvex-Datenordner wieder her</translation>
    </message>
    <message>
        <source>Original channels.dat: %1</source>
        <translation>Ursprüngliche channels.dat: %1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Could be corrupted - OK if &quot;Access denied&quot; error</source>
        <translation>Möglicherweise beschädigt – unbedenklich beim Fehler „Access denied“</translation>
    </message>
    <message>
        <source>Changed - new channels.dat file is saved successfully</source>
        <translation>Geändert – die neue channels.dat wurde erfolgreich gespeichert</translation>
    </message>
    <message>
        <source>PROCESS STOPPED</source>
        <translation>VORGANG ABGEBROCHEN</translation>
    </message>
    <message>
        <source>Everything went just fine, but:</source>
        <translation>Alles hat geklappt, aber:</translation>
    </message>
    <message>
        <source>Error on saving LOG file: </source>
        <translation>Fehler beim Speichern der LOG-Datei: </translation>
    </message>
    <message>
        <source>%1: Cannot create file &quot;%2&quot;. %3</source>
        <translation>%1: Die Datei „%2“ kann nicht erstellt werden. %3</translation>
    </message>
    <message>
        <source>%1: Cannot open file &quot;%2&quot;. %3</source>
        <translation>%1: Die Datei „%2“ kann nicht geöffnet werden. %3</translation>
    </message>
    <message>
        <source>%1: Cannot read file &quot;%2&quot;</source>
        <translation>%1: Die Datei „%2“ kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>%1: Cannot write file &quot;%2&quot;</source>
        <translation>%1: Die Datei „%2“ kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>%1: &apos;%2&apos; is not a valid integer value</source>
        <translation>%1: „%2“ ist keine gültige Ganzzahl</translation>
    </message>
    <message>
        <source>%1: Stream read error: the file is shorter than its 7-byte header</source>
        <translation>%1: Lesefehler: Die Datei ist kürzer als ihr 7 Byte langer Kopf</translation>
    </message>
    <message>
        <source>%1: Stream read error: partial record of %2 bytes at offset %3</source>
        <translation>%1: Lesefehler: unvollständiger Datensatz von %2 Byte an Position %3</translation>
    </message>
    <message>
        <source>%1: Wrong File ID: %2, correct is: B2C2</source>
        <translation>%1: Falsche Datei-ID: %2, richtig ist: B2C2</translation>
    </message>
</context>
<context>
    <name>orvex::tandrel::SynchronizerOptionsDialog</name>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>&amp;Logging channel names mode</source>
        <translation>&amp;Protokollierung der Sendernamen</translation>
    </message>
    <message>
        <source>EPG &amp;Flags (advanced)</source>
        <translation>EPG-&amp;Flags (für Fortgeschrittene)</translation>
    </message>
    <message>
        <source>&amp;Default Epg flags:</source>
        <translation>&amp;Standard-EPG-Flags:</translation>
    </message>
    <message>
        <source>&amp;External Epg only flags:</source>
        <translation>Flags nur für &amp;externen EPG:</translation>
    </message>
    <message>
        <source>Flags range is  0-255 (byte)</source>
        <translation>Wertebereich der Flags: 0–255 (Byte)</translation>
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
        <source>No Path</source>
        <translation>Ohne Pfad</translation>
    </message>
    <message>
        <source>Small Path</source>
        <translation>Kurzer Pfad</translation>
    </message>
    <message>
        <source>Full Path</source>
        <translation>Voller Pfad</translation>
    </message>
</context>
<context>
    <name>orvex::tandrel::SynchronizerWindow</name>
    <message>
        <source>Documentation</source>
        <translation>Dokumentation</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>The documentation file %1 was not found.</source>
        <translation>Die Dokumentationsdatei %1 wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>Tandrel v %1</source>
        <translation>Tandrel v %1</translation>
    </message>
</context>
</TS>
