<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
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
