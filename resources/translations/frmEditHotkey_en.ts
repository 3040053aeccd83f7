<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Glintpen</name>
    <message id="TfrmEditHotkey.Caption">
        <source>Tastenkombinationen ändern</source>
        <translation>Edit hotkeys</translation>
    </message>
    <message id="TfrmEditHotkey.btnCancel">
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message id="TfrmEditHotkey.Label2">
        <source>Zeichnen:</source>
        <translation>Draw:</translation>
    </message>
    <message id="TfrmEditHotkey.Label3">
        <source>Löschen:</source>
        <translation>Delete:</translation>
    </message>
    <message id="TfrmEditHotkey.Label4">
        <source>Modus:</source>
        <translation>Mode:</translation>
    </message>
    <message id="TfrmEditHotkey.Label1">
        <source>Transparenz:</source>
        <translation>Transparency:</translation>
    </message>
    <message id="TfrmEditHotkey.chkKeepPressed">
        <source>Gedrückt halten</source>
        <translation>Keep pressed</translation>
    </message>
    <message id="TfrmEditHotkey.btnOk">
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message id="TfrmEditHotkey.Label5">
        <source>Tastenkombination ändern</source>
        <translation>Edit hotkeys</translation>
    </message>
</context>
</TS>
