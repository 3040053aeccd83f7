<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Glintpen</name>
    <message id="TfrmModuleChangeLog.Caption">
        <source>Details zu den Änderungen</source>
        <translation>Details zu den Änderungen</translation>
    </message>
    <message id="TfrmModuleChangeLog.Label1">
        <source>Details zu den Änderungen seit dem letzten Update.</source>
        <translation>Details zu den Änderungen seit dem letzten Update.</translation>
    </message>
    <message id="TfrmModuleChangeLog.btnClose">
        <source>Schliessen</source>
        <translation>Schliessen</translation>
    </message>
    <message id="TfrmModuleChangeLog.IDS_Title">
        <source>Änderungen an %s</source>
        <translation>Änderungen an %s</translation>
    </message>
</context>
</TS>
