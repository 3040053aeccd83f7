<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Glintpen</name>
    <message id="TfrmGlintpen.Caption">
        <source>Glintpen</source>
        <translation>Glintpen</translation>
    </message>
    <message id="TfrmGlintpen.Label3">
        <source>Klicken um Farbe zu wählen</source>
        <translation>Klicken um Farbe zu wählen</translation>
    </message>
    <message id="TfrmGlintpen.rbtnFreeHand">
        <source>Freihand</source>
        <translation>Freihand</translation>
    </message>
    <message id="TfrmGlintpen.rbtnControl">
        <source>Steuerelemente</source>
        <translation>Steuerelemente</translation>
    </message>
    <message id="TfrmGlintpen.cbTransparent">
        <source>Transparenz</source>
        <translation>Transparenz</translation>
    </message>
    <message id="TfrmGlintpen.cbFloodFill">
        <source>Fläche füllend</source>
        <translation>Fläche füllend</translation>
    </message>
    <message id="TfrmGlintpen.sCantRegisterHotkey">
        <source>Der Hotkey %s konnte nicht registriert werden. Bitte wählen Sie einen anderen aus.</source>
        <translation>Der Hotkey %s konnte nicht registriert werden. Bitte wählen Sie einen anderen aus.</translation>
    </message>
    <message id="TfrmGlintpen.sMode">
        <source>Mit der Tastenkombination %s kann der Modus gewechselt werden.</source>
        <translation>Mit der Tastenkombination %s kann der Modus gewechselt werden.</translation>
    </message>
    <message id="TfrmGlintpen.sModePanel">
        <source>Modus</source>
        <translation>Modus</translation>
    </message>
    <message id="TfrmGlintpen.sPaint">
        <source>Halten Sie %s gedrückt und fahren Sie mit der Maus um zu zeichnen. Mit %s wird das gezeichnete wieder gelöscht.</source>
        <translation>Halten Sie %s gedrückt und fahren Sie mit der Maus um zu zeichnen. Mit %s wird das gezeichnete wieder gelöscht.</translation>
    </message>
    <message id="TfrmGlintpen.sPaintPanel">
        <source>Zeichnen</source>
        <translation>Zeichnen</translation>
    </message>
    <message id="TfrmGlintpen.sPenAndPanel">
        <source>Stift und Fläche</source>
        <translation>Stift und Fläche</translation>
    </message>
</context>
</TS>
