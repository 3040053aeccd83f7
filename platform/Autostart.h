#pragma once

#include <QString>

// Starting the program with the user's session: on Linux an XDG autostart
// entry "Glintpen.desktop" in the autostart folder of the XDG config folder.
namespace autostart {

QString entryPath();
// Whether the entry exists (its content is not compared).
bool entryExists();
// Writes the entry starting the given program; false when it cannot be written.
bool writeEntry(const QString& executablePath);
// Deletes the entry; nothing happens when there is none. False when it stays.
bool removeEntry();
// The Exec value for a program path, quoted and escaped as desktop entries
// require (line feeds, carriage returns and tabs included).
QString execValue(const QString& executablePath);

} // namespace autostart
