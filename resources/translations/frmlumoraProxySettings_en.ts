<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Glintpen</name>
    <message id="TfrmlumoraProxySettings.Caption">
        <source>Proxy Einstellungen</source>
        <translation>Proxy Settings</translation>
    </message>
    <message id="TfrmlumoraProxySettings.lblTitle">
        <source>Proxy Einstellungen</source>
        <translation>Proxy Settings</translation>
    </message>
    <message id="TfrmlumoraProxySettings.chkUseProxy">
        <source>Proxy Einstellungen aktiv</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="TfrmlumoraProxySettings.Label1">
        <source>Proxy Server:</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="TfrmlumoraProxySettings.Label2">
        <source>Proxy Port:</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="TfrmlumoraProxySettings.chkUseUserPass">
        <source>Benutzername / Passwort Authentifizierung</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="TfrmlumoraProxySettings.Label3">
        <source>Benutzername:</source>
        <translation>Username:</translation>
    </message>
    <message id="TfrmlumoraProxySettings.Label4">
        <source>Passwort:</source>
        <translation>Password:</translation>
    </message>
    <message id="TfrmlumoraProxySettings.btnCancel">
        <source>Abbrechen</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="TfrmlumoraProxySettings.btnOk">
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="TfrmlumoraProxySettings.sCantSaveSettings">
        <source>Die Proxy-Einstellungen konnten nicht in %s gespeichert werden.</source>
        <translation>The proxy settings could not be saved to %s.</translation>
    </message>
</context>
</TS>
