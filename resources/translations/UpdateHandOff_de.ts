<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>Glintpen</name>
    <message id="UpdateHandOff.sPackageNotGenuine">
        <source>Das Update-Paket ist nicht vom Hersteller signiert oder wurde verändert (%s)</source>
        <translation>Das Update-Paket ist nicht vom Hersteller signiert oder wurde verändert (%s)</translation>
    </message>
    <message id="UpdateHandOff.sPackageUnsafe">
        <source>Das Update-Paket enthält einen unzulässigen Eintrag und wurde nicht installiert (%s)</source>
        <translation>Das Update-Paket enthält einen unzulässigen Eintrag und wurde nicht installiert (%s)</translation>
    </message>
</context>
</TS>
