<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Glintpen</name>
    <message id="UpdateHandOff.sPackageNotGenuine">
        <source>Das Update-Paket ist nicht vom Hersteller signiert oder wurde verändert (%s)</source>
        <translation>The update package is not signed by the maker or has been changed (%s)</translation>
    </message>
    <message id="UpdateHandOff.sPackageUnsafe">
        <source>Das Update-Paket enthält einen unzulässigen Eintrag und wurde nicht installiert (%s)</source>
        <translation>The update package holds a forbidden entry and was not installed (%s)</translation>
    </message>
</context>
</TS>
