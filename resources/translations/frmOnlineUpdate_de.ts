<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Glintpen</name>
    <message id="TfrmOnlineUpdate.Caption">
        <source>Online Update</source>
        <translation>Online Update</translation>
    </message>
    <message id="TfrmOnlineUpdate.lblTitle">
        <source>Online Update für</source>
        <translation>Online Update für</translation>
    </message>
    <message id="TfrmOnlineUpdate.lblWelcome">
        <source>Willkommen beim Online Update für %s</source>
        <translation>Willkommen beim Online Update für %s</translation>
    </message>
    <message id="TfrmOnlineUpdate.lblText">
        <source>Dieser Assistent sucht nach Programmaktualisierungen für %s.
Sie müssen mit dem Internet verbunden sein, damit dieser Assistent ausgeführt werden kann.

Falls neue Programmteile für %s zur Verfügung stehen, werden diese automatisch heruntergeladen.

Nach dem erfolgreichen Abschliessen des Updates wird %s automatisch neu gestartet.</source>
        <translation>Dieser Assistent sucht nach Programmaktualisierungen für %s.
Sie müssen mit dem Internet verbunden sein, damit dieser Assistent ausgeführt werden kann.

Falls neue Programmteile für %s zur Verfügung stehen, werden diese automatisch heruntergeladen.

Nach dem erfolgreichen Abschliessen des Updates wird %s automatisch neu gestartet.</translation>
    </message>
    <message id="TfrmOnlineUpdate.lblConnectingTo">
        <source>Verbinde mit %s...</source>
        <translation>Verbinde mit %s...</translation>
    </message>
    <message id="TfrmOnlineUpdate.Label3">
        <source>Programmaktualisierungen werden gesucht...</source>
        <translation>Programmaktualisierungen werden gesucht...</translation>
    </message>
    <message id="TfrmOnlineUpdate.cxTabSheet2">
        <source>Neue Updates</source>
        <translation>Neue Updates</translation>
    </message>
    <message id="TfrmOnlineUpdate.cxTabSheet1">
        <source>Module</source>
        <translation>Module</translation>
    </message>
    <message id="TfrmOnlineUpdate.btnShowDetails">
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message id="TfrmOnlineUpdate.Label5">
        <source>Die Dateien werden heruntergeladen. Dieser Vorgang kann je nach Verbindungsgeschwindigkeit einige Minuten in Anspruch nehmen.</source>
        <translation>Die Dateien werden heruntergeladen. Dieser Vorgang kann je nach Verbindungsgeschwindigkeit einige Minuten in Anspruch nehmen.</translation>
    </message>
    <message id="TfrmOnlineUpdate.Label10">
        <source>Download Status:</source>
        <translation>Download Status:</translation>
    </message>
    <message id="TfrmOnlineUpdate.Label6">
        <source>Download Status:</source>
        <translation>Download Status:</translation>
    </message>
    <message id="TfrmOnlineUpdate.Label11">
        <source>Der Download wird vorbereitet...</source>
        <translation>Der Download wird vorbereitet...</translation>
    </message>
    <message id="TfrmOnlineUpdate.Label7">
        <source>Total Grösse:</source>
        <translation>Total Grösse:</translation>
    </message>
    <message id="TfrmOnlineUpdate.Label8">
        <source>Heruntergeladen:</source>
        <translation>Heruntergeladen:</translation>
    </message>
    <message id="TfrmOnlineUpdate.Label9">
        <source>Vollständig:</source>
        <translation>Vollständig:</translation>
    </message>
    <message id="TfrmOnlineUpdate.Label13">
        <source>Geschwindigkeit:</source>
        <translation>Geschwindigkeit:</translation>
    </message>
    <message id="TfrmOnlineUpdate.Label14">
        <source>Geschätzte Dauer:</source>
        <translation>Geschätzte Dauer:</translation>
    </message>
    <message id="TfrmOnlineUpdate.Label4">
        <source>Dekompressions Status:</source>
        <translation>Dekompressions Status:</translation>
    </message>
    <message id="TfrmOnlineUpdate.Label12">
        <source>Vollständig:</source>
        <translation>Vollständig:</translation>
    </message>
    <message id="TfrmOnlineUpdate.lblFinished">
        <source>Das Online Update ist abgeschlossen. Klicken Sie auf Beenden um %s neuzustarten.</source>
        <translation>Das Online Update ist abgeschlossen. Klicken Sie auf Beenden um %s neuzustarten.</translation>
    </message>
    <message id="TfrmOnlineUpdate.btnClose">
        <source>Beenden</source>
        <translation>Beenden</translation>
    </message>
    <message id="TfrmOnlineUpdate.btnNext">
        <source>Weiter &gt;</source>
        <translation>Weiter &gt;</translation>
    </message>
    <message id="TfrmOnlineUpdate.btnProxySettings">
        <source>Proxy Einstellungen</source>
        <translation>Proxy Einstellungen</translation>
    </message>
    <message id="TfrmOnlineUpdate.btnAbort">
        <source>Abbrechen</source>
        <translation>Abbrechen</translation>
    </message>
    <message id="TfrmOnlineUpdate.sFinishSuccess">
        <source>Der Download ist abgeschlossen. Klicken Sie auf Beenden um %s zu schliessen und die neuen Dateien zu kopieren..</source>
        <translation>Der Download ist abgeschlossen. Klicken Sie auf Beenden um %s zu schliessen und die neuen Dateien zu kopieren..</translation>
    </message>
    <message id="TfrmOnlineUpdate.sFinishAbort">
        <source>Das Online Update wurde abgebrochen. Klicken Sie auf Beenden um das Online Update zu schliessen.</source>
        <translation>Das Online Update wurde abgebrochen. Klicken Sie auf Beenden um das Online Update zu schliessen.</translation>
    </message>
    <message id="TfrmOnlineUpdate.sFinishError">
        <source>Während des Online Updates ist ein Fehler aufgetreten. Überprüfen Sie Ihre Internet Verbindung und kontaktieren Sie gegebenenfalls den Hersteller.


Aufgetretener Fehler:

%s</source>
        <translation>Während des Online Updates ist ein Fehler aufgetreten. Überprüfen Sie Ihre Internet Verbindung und kontaktieren Sie gegebenenfalls den Hersteller.


Aufgetretener Fehler:

%s</translation>
    </message>
    <message id="TfrmOnlineUpdate.IDS_NoUpdates">
        <source>Das Online Update ist abgeschlossen. Es sind keine neueren Programmteile verfügbar.</source>
        <translation>Das Online Update ist abgeschlossen. Es sind keine neueren Programmteile verfügbar.</translation>
    </message>
    <message id="TfrmOnlineUpdate.sReallyCancel">
        <source>Wollen Sie wirklich abbrechen?</source>
        <translation>Wollen Sie wirklich abbrechen?</translation>
    </message>
    <message id="TfrmOnlineUpdate.sCancel">
        <source>Abbrechen</source>
        <translation>Abbrechen</translation>
    </message>
    <message id="TfrmOnlineUpdate.sClose">
        <source>Beenden</source>
        <translation>Beenden</translation>
    </message>
    <message id="TfrmOnlineUpdate.sInstalledBySystem">
        <source>%s wurde vom System installiert und kann hier nicht aktualisiert werden. Aktualisieren Sie es mit der Paketverwaltung des Systems.</source>
        <translation>%s wurde vom System installiert und kann hier nicht aktualisiert werden. Aktualisieren Sie es mit der Paketverwaltung des Systems.</translation>
    </message>
</context>
</TS>
