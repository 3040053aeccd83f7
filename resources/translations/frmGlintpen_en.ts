<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Glintpen</name>
    <message id="TfrmGlintpen.Caption">
        <source>Glintpen</source>
        <translation>Glintpen</translation>
    </message>
    <message id="TfrmGlintpen.Label3">
        <source>Klicken um Farbe zu wählen</source>
        <translation>Click to change color</translation>
    </message>
    <message id="TfrmGlintpen.rbtnFreeHand">
        <source>Freihand</source>
        <translation>Freehand</translation>
    </message>
    <message id="TfrmGlintpen.rbtnControl">
        <source>Steuerelemente</source>
        <translation>Visual controls</translation>
    </message>
    <message id="TfrmGlintpen.cbTransparent">
        <source>Transparenz</source>
        <translation>Transparency</translation>
    </message>
    <message id="TfrmGlintpen.cbFloodFill">
        <source>Fläche füllend</source>
        <translation>Flood fill</translation>
    </message>
    <message id="TfrmGlintpen.sCantRegisterHotkey">
        <source>Der Hotkey %s konnte nicht registriert werden. Bitte wählen Sie einen anderen aus.</source>
        <translation>Can't register the hotkey %s. Please select another.</translation>
    </message>
    <message id="TfrmGlintpen.sMode">
        <source>Mit der Tastenkombination %s kann der Modus gewechselt werden.</source>
        <translation>Press %s to change the mode.</translation>
    </message>
    <message id="TfrmGlintpen.sModePanel">
        <source>Modus</source>
        <translation>Mode</translation>
    </message>
    <message id="TfrmGlintpen.sPaint">
        <source>Halten Sie %s gedrückt und fahren Sie mit der Maus um zu zeichnen. Mit %s wird das gezeichnete wieder gelöscht.</source>
        <translation>To draw hold down %s and move the mouse. Press %s to delete the drawing</translation>
    </message>
    <message id="TfrmGlintpen.sPaintPanel">
        <source>Zeichnen</source>
        <translation>Drawing</translation>
    </message>
    <message id="TfrmGlintpen.sPenAndPanel">
        <source>Stift und Fläche</source>
        <translation>Pen and Fill</translation>
    </message>
</context>
</TS>
