<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Glintpen</name>
    <message id="TfrmModuleChangeLog.Caption">
        <source>Details zu den Änderungen</source>
        <translation>Details of changes</translation>
    </message>
    <message id="TfrmModuleChangeLog.Label1">
        <source>Details zu den Änderungen seit dem letzten Update.</source>
        <translation>Details of changes since last update.</translation>
    </message>
    <message id="TfrmModuleChangeLog.btnClose">
        <source>Schliessen</source>
        <translation>Close</translation>
    </message>
    <message id="TfrmModuleChangeLog.IDS_Title">
        <source>Änderungen an %s</source>
        <translation>Changes to %s</translation>
    </message>
</context>
</TS>
