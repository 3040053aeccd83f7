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
    <message id="TfrmGlintpen.sCantSaveSettings">
        <source>Die Einstellungen konnten nicht in %s gespeichert werden.</source>
        <translation>The settings could not be saved to %s.</translation>
    </message>
    <message id="TfrmGlintpen.sCantWriteAutostart">
        <source>Der Autostart-Eintrag %s konnte nicht geändert werden.</source>
        <translation>The autostart entry %s could not be changed.</translation>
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
    <message id="TfrmGlintpen.dxBarManagerBar1">
        <source>Main Menu</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="TfrmGlintpen.Datei1">
        <source>Datei</source>
        <translation>File</translation>
    </message>
    <message id="TfrmGlintpen.Aktion1">
        <source>Aktion</source>
        <translation>Action</translation>
    </message>
    <message id="TfrmGlintpen.Hilfe1">
        <source>Hilfe</source>
        <translation>Help</translation>
    </message>
    <message id="TfrmGlintpen.Minimieren1">
        <source>Minimieren</source>
        <translation>Minimize</translation>
    </message>
    <message id="TfrmGlintpen.Beenden1">
        <source>Beenden</source>
        <translation>Close</translation>
    </message>
    <message id="TfrmGlintpen.Stiftlschen1">
        <source>Zeichnung löschen</source>
        <translation>Delete drawing</translation>
    </message>
    <message id="TfrmGlintpen.mnuStartWithWindows">
        <source>Mit Windows starten</source>
        <translation>Start with Windows</translation>
    </message>
    <message id="TfrmGlintpen.mnuMinimizeOnStart">
        <source>Minimieren beim Start</source>
        <translation>Minimize on start</translation>
    </message>
    <message id="TfrmGlintpen.mnuEditShortCut">
        <source>Tastenkombinationen ändern...</source>
        <translation>Edit hotkeys...</translation>
    </message>
    <message id="TfrmGlintpen.Sprache1">
        <source>Sprache</source>
        <translation>Language</translation>
    </message>
    <message id="TfrmGlintpen.mnuEnglish">
        <source>English</source>
        <translation>English</translation>
    </message>
    <message id="TfrmGlintpen.mnuGerman">
        <source>Deutsch</source>
        <translation>Deutsch</translation>
    </message>
    <message id="TfrmGlintpen.mnuOnlineUpdate">
        <source>Online Update...</source>
        <translation>Online Update...</translation>
    </message>
    <message id="TfrmGlintpen.Info1">
        <source>Info...</source>
        <translation>About...</translation>
    </message>
    <message id="TfrmGlintpen.pmnuRestore">
        <source>Wiederherstellen</source>
        <translation>Restore</translation>
    </message>
    <message id="TfrmGlintpen.pmnuClose">
        <source>Beenden</source>
        <translation>Close</translation>
    </message>
    <message id="TfrmGlintpen.mnuVisitWebsite">
        <source>Webseite besuchen...</source>
        <translation>Visit website...</translation>
    </message>
    <message id="TfrmGlintpen.mnuVisitForum">
        <source>Forum besuchen...</source>
        <translation>Visit forum...</translation>
    </message>
    <message id="TfrmGlintpen.CoolTrayIcon.Hint">
        <source>Glintpen</source>
        <translation type="unfinished"></translation>
    </message>
    <message id="TfrmGlintpen.mnuVisitWebsite.Hint">
        <source>Webseite besuchen</source>
        <translation>Visit website</translation>
    </message>
    <message id="TfrmGlintpen.mnuVisitForum.Hint">
        <source>Forum besuchen</source>
        <translation>Visit forum</translation>
    </message>
</context>
</TS>
