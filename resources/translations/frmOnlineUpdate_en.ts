<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Glintpen</name>
    <message id="TfrmOnlineUpdate.Caption">
        <source>Online Update</source>
        <translation>Online Update</translation>
    </message>
    <message id="TfrmOnlineUpdate.lblTitle">
        <source>Online Update für</source>
        <translation>Online Update for</translation>
    </message>
    <message id="TfrmOnlineUpdate.lblWelcome">
        <source>Willkommen beim Online Update für %s</source>
        <translation>Welcome to the Online Update for %s</translation>
    </message>
    <message id="TfrmOnlineUpdate.lblText">
        <source>Dieser Assistent sucht nach Programmaktualisierungen für %s.
Sie müssen mit dem Internet verbunden sein, damit dieser Assistent ausgeführt werden kann.

Falls neue Programmteile für %s zur Verfügung stehen, werden diese automatisch heruntergeladen.

Nach dem erfolgreichen Abschliessen des Updates wird %s automatisch neu gestartet.</source>
        <translation>This wizard search program updates for %s.
You must be connected to the internet.

If newer program updates for %s are available, you can choose if you want install them.

%s will automatically restart, after successful downloading the updates.</translation>
    </message>
    <message id="TfrmOnlineUpdate.lblConnectingTo">
        <source>Verbinde mit %s...</source>
        <translation>Connecting to %s...</translation>
    </message>
    <message id="TfrmOnlineUpdate.Label3">
        <source>Programmaktualisierungen werden gesucht...</source>
        <translation>Searching for updates...</translation>
    </message>
    <message id="TfrmOnlineUpdate.cxTabSheet2">
        <source>Neue Updates</source>
        <translation>New Updates</translation>
    </message>
    <message id="TfrmOnlineUpdate.cxTabSheet1">
        <source>Module</source>
        <translation>Modules</translation>
    </message>
    <message id="TfrmOnlineUpdate.btnShowDetails">
        <source>Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="TfrmOnlineUpdate.Label5">
        <source>Die Dateien werden heruntergeladen. Dieser Vorgang kann je nach Verbindungsgeschwindigkeit einige Minuten in Anspruch nehmen.</source>
        <translation>Downloading files. This process can take several minutes.</translation>
    </message>
    <message id="TfrmOnlineUpdate.Label10">
        <source>Download Status:</source>
        <translation>Download State:</translation>
    </message>
    <message id="TfrmOnlineUpdate.Label6">
        <source>Download Status:</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="TfrmOnlineUpdate.Label11">
        <source>Der Download wird vorbereitet...</source>
        <translation>Preparing download...</translation>
    </message>
    <message id="TfrmOnlineUpdate.Label7">
        <source>Total Grösse:</source>
        <translation>Total size:</translation>
    </message>
    <message id="TfrmOnlineUpdate.Label8">
        <source>Heruntergeladen:</source>
        <translation>Downloaded:</translation>
    </message>
    <message id="TfrmOnlineUpdate.Label9">
        <source>Vollständig:</source>
        <translation>Finished:</translation>
    </message>
    <message id="TfrmOnlineUpdate.Label13">
        <source>Geschwindigkeit:</source>
        <translation>Speed:</translation>
    </message>
    <message id="TfrmOnlineUpdate.Label14">
        <source>Geschätzte Dauer:</source>
        <translation>Estimated time left:</translation>
    </message>
    <message id="TfrmOnlineUpdate.Label4">
        <source>Dekompressions Status:</source>
        <translation>Decompression Status:</translation>
    </message>
    <message id="TfrmOnlineUpdate.Label12">
        <source>Vollständig:</source>
        <translation>Complete:</translation>
    </message>
    <message id="TfrmOnlineUpdate.lblFinished">
        <source>Das Online Update ist abgeschlossen. Klicken Sie auf Beenden um %s neuzustarten.</source>
        <translation>The Online Update has finished. Click Finish to restart %s.</translation>
    </message>
    <message id="TfrmOnlineUpdate.btnClose">
        <source>Beenden</source>
        <translation>Close</translation>
    </message>
    <message id="TfrmOnlineUpdate.btnNext">
        <source>Weiter &gt;</source>
        <translation>Next &gt;</translation>
    </message>
    <message id="TfrmOnlineUpdate.btnProxySettings">
        <source>Proxy Einstellungen</source>
        <translation>Proxy settings</translation>
    </message>
    <message id="TfrmOnlineUpdate.btnAbort">
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message id="TfrmOnlineUpdate.sFinishSuccess">
        <source>Der Download ist abgeschlossen. Klicken Sie auf Beenden um %s zu schliessen und die neuen Dateien zu kopieren..</source>
        <translation>The Online Update has finished. Click Finish to restart %s.</translation>
    </message>
    <message id="TfrmOnlineUpdate.sFinishAbort">
        <source>Das Online Update wurde abgebrochen. Klicken Sie auf Beenden um das Online Update zu schliessen.</source>
        <translation>The Online Update has cancel. Click Finish to close the Online Update.</translation>
    </message>
    <message id="TfrmOnlineUpdate.sFinishError">
        <source>Während des Online Updates ist ein Fehler aufgetreten. Überprüfen Sie Ihre Internet Verbindung und kontaktieren Sie gegebenenfalls den Hersteller.


Aufgetretener Fehler:

%s</source>
        <translation>In the Online Update occured an error. Check your internet connection.


Error:

%s</translation>
    </message>
    <message id="TfrmOnlineUpdate.IDS_NoUpdates">
        <source>Das Online Update ist abgeschlossen. Es sind keine neueren Programmteile verfügbar.</source>
        <translation>The Online Update has finished. No new updates are available.</translation>
    </message>
    <message id="TfrmOnlineUpdate.sReallyCancel">
        <source>Wollen Sie wirklich abbrechen?</source>
        <translation>Do you really want to cancel?</translation>
    </message>
    <message id="TfrmOnlineUpdate.sCancel">
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message id="TfrmOnlineUpdate.sClose">
        <source>Beenden</source>
        <translation>Close</translation>
    </message>
    <message id="TfrmOnlineUpdate.sInstalledBySystem">
        <source>%s wurde vom System installiert und kann hier nicht aktualisiert werden. Aktualisieren Sie es mit der Paketverwaltung des Systems.</source>
        <translation>%s was installed by the system and cannot be updated here. Update it with the system&apos;s package manager.</translation>
    </message>
</context>
</TS>
