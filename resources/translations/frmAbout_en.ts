<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Glintpen</name>
    <message id="TfrmAbout.Caption">
        <source>Info über Glintpen</source>
        <translation>About Glintpen</translation>
    </message>
    <message id="TfrmAbout.OKButton">
        <source>Ok</source>
        <translation>Ok</translation>
    </message>
    <message id="TfrmAbout.lblVersion">
        <source>Version:</source>
        <translation>Version:</translation>
    </message>
    <message id="TfrmAbout.Copyright">
        <source>Copyright © Lumorasoft</source>
        <translation>Copyright © Lumorasoft</translation>
    </message>
</context>
</TS>
