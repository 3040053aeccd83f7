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
    <message id="TfrmGlintpen.sCantSaveSettings">
        <source>Die Einstellungen konnten nicht in %s gespeichert werden.</source>
        <translation>Die Einstellungen konnten nicht in %s gespeichert werden.</translation>
    </message>
    <message id="TfrmGlintpen.sCantWriteAutostart">
        <source>Der Autostart-Eintrag %s konnte nicht geändert werden.</source>
        <translation>Der Autostart-Eintrag %s konnte nicht geändert werden.</translation>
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
    <message id="TfrmGlintpen.dxBarManagerBar1">
        <source>Main Menu</source>
        <translation>Main Menu</translation>
    </message>
    <message id="TfrmGlintpen.Datei1">
        <source>Datei</source>
        <translation>Datei</translation>
    </message>
    <message id="TfrmGlintpen.Aktion1">
        <source>Aktion</source>
        <translation>Aktion</translation>
    </message>
    <message id="TfrmGlintpen.Hilfe1">
        <source>Hilfe</source>
        <translation>Hilfe</translation>
    </message>
    <message id="TfrmGlintpen.Minimieren1">
        <source>Minimieren</source>
        <translation>Minimieren</translation>
    </message>
    <message id="TfrmGlintpen.Beenden1">
        <source>Beenden</source>
        <translation>Beenden</translation>
    </message>
    <message id="TfrmGlintpen.Stiftlschen1">
        <source>Zeichnung löschen</source>
        <translation>Zeichnung löschen</translation>
    </message>
    <message id="TfrmGlintpen.mnuStartWithWindows">
        <source>Mit Windows starten</source>
        <translation>Mit Windows starten</translation>
    </message>
    <message id="TfrmGlintpen.mnuMinimizeOnStart">
        <source>Minimieren beim Start</source>
        <translation>Minimieren beim Start</translation>
    </message>
    <message id="TfrmGlintpen.mnuEditShortCut">
        <source>Tastenkombinationen ändern...</source>
        <translation>Tastenkombinationen ändern...</translation>
    </message>
    <message id="TfrmGlintpen.Sprache1">
        <source>Sprache</source>
        <translation>Sprache</translation>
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
        <translation>Info...</translation>
    </message>
    <message id="TfrmGlintpen.pmnuRestore">
        <source>Wiederherstellen</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message id="TfrmGlintpen.pmnuClose">
        <source>Beenden</source>
        <translation>Beenden</translation>
    </message>
    <message id="TfrmGlintpen.mnuVisitWebsite">
        <source>Webseite besuchen...</source>
        <translation>Webseite besuchen...</translation>
    </message>
    <message id="TfrmGlintpen.mnuVisitForum">
        <source>Forum besuchen...</source>
        <translation>Forum besuchen...</translation>
    </message>
    <message id="TfrmGlintpen.CoolTrayIcon.Hint">
        <source>Glintpen</source>
        <translation>Glintpen</translation>
    </message>
    <message id="TfrmGlintpen.mnuVisitWebsite.Hint">
        <source>Webseite besuchen</source>
        <translation>Webseite besuchen</translation>
    </message>
    <message id="TfrmGlintpen.mnuVisitForum.Hint">
        <source>Forum besuchen</source>
        <translation>Forum besuchen</translation>
    </message>
</context>
</TS>
