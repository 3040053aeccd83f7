#pragma once

#include <QSize>
#include <Qt>

class QDialog;

// The window frame of the program's small fixed-size dialogs: title bar with
// the system menu and close button only.
constexpr Qt::WindowFlags kFixedDialogFlags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                                              | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                                              | Qt::WindowCloseButtonHint;

// Fixes the dialog's client size, gives it Tahoma (or a sans serif of about its
// width where the system has no Tahoma), and lets the dialog see every key
// before the focused control, through its own event filter.
void PrepareFixedDialog(QDialog& dialog, QSize clientSize);
