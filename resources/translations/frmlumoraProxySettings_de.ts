<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Glintpen</name>
    <message id="TfrmlumoraProxySettings.Caption">
        <source>Proxy Einstellungen</source>
        <translation>Proxy Einstellungen</translation>
    </message>
    <message id="TfrmlumoraProxySettings.lblTitle">
        <source>Proxy Einstellungen</source>
        <translation>Proxy Einstellungen</translation>
    </message>
    <message id="TfrmlumoraProxySettings.chkUseProxy">
        <source>Proxy Einstellungen aktiv</source>
        <translation>Proxy Einstellungen aktiv</translation>
    </message>
    <message id="TfrmlumoraProxySettings.Label1">
        <source>Proxy Server:</source>
        <translation>Proxy Server:</translation>
    </message>
    <message id="TfrmlumoraProxySettings.Label2">
        <source>Proxy Port:</source>
        <translation>Proxy Port:</translation>
    </message>
    <message id="TfrmlumoraProxySettings.chkUseUserPass">
        <source>Benutzername / Passwort Authentifizierung</source>
        <translation>Benutzername / Passwort Authentifizierung</translation>
    </message>
    <message id="TfrmlumoraProxySettings.Label3">
        <source>Benutzername:</source>
        <translation>Benutzername:</translation>
    </message>
    <message id="TfrmlumoraProxySettings.Label4">
        <source>Passwort:</source>
        <translation>Passwort:</translation>
    </message>
    <message id="TfrmlumoraProxySettings.btnCancel">
        <source>Abbrechen</source>
        <translation>Abbrechen</translation>
    </message>
    <message id="TfrmlumoraProxySettings.btnOk">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="TfrmlumoraProxySettings.sCantSaveSettings">
        <source>Die Proxy-Einstellungen konnten nicht in %s gespeichert werden.</source>
        <translation>Die Proxy-Einstellungen konnten nicht in %s gespeichert werden.</translation>
    </message>
</context>
</TS>
