#pragma once

#include <QString>

namespace testenv {

// Folder private to this test process; HOME and the XDG folders point below it.
QString root();

// Points HOME and the XDG folders at fresh folders below root(), so no test
// touches the user's settings.
void isolateHome();

// Points DISPLAY at the test display named in the state folder that
// GLINTPEN_TEST_DISPLAY_STATE gives; nothing when that variable is unset.
// False when the folder names no running display.
bool useTestDisplay();

} // namespace testenv
