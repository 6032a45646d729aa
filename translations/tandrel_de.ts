<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>orvex::tandrel::SynchronizerOptionsDialog</name>
    <message>
        <source>Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Logging channel names mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EPG &amp;Flags (advanced)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Default Epg flags:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;External Epg only flags:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flags range is  0-255 (byte)</source>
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
    <name>orvex::tandrel::SynchronizerWindow</name>
    <message>
        <source>Documentation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
