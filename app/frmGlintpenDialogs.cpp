// The main window's side of the hotkey editor and the About dialog.
#include "frmGlintpen.h"

void TfrmGlintpen::mnuEditShortCutClick() {}

void TfrmGlintpen::Info1Click() {}

void TfrmGlintpen::FirstStartGreeting() {}
