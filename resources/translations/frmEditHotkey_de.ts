<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Glintpen</name>
    <message id="TfrmEditHotkey.Caption">
        <source>Tastenkombinationen ändern</source>
        <translation>Tastenkombinationen ändern</translation>
    </message>
    <message id="TfrmEditHotkey.btnCancel">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="TfrmEditHotkey.Label2">
        <source>Zeichnen:</source>
        <translation>Zeichnen:</translation>
    </message>
    <message id="TfrmEditHotkey.Label3">
        <source>Löschen:</source>
        <translation>Löschen:</translation>
    </message>
    <message id="TfrmEditHotkey.Label4">
        <source>Modus:</source>
        <translation>Modus:</translation>
    </message>
    <message id="TfrmEditHotkey.Label1">
        <source>Transparenz:</source>
        <translation>Transparenz:</translation>
    </message>
    <message id="TfrmEditHotkey.chkKeepPressed">
        <source>Gedrückt halten</source>
        <translation>Gedrückt halten</translation>
    </message>
    <message id="TfrmEditHotkey.btnOk">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="TfrmEditHotkey.Label5">
        <source>Tastenkombination ändern</source>
        <translation>Tastenkombination ändern</translation>
    </message>
</context>
</TS>
