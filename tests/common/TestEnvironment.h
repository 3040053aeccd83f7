#pragma once

#include <QString>

namespace testenv {

// Folder private to this test process; HOME and the XDG folders point below it.
QString root();

// Points HOME and the XDG folders at fresh folders below root(), so no test
// touches the user's settings.
void isolateHome();

} // namespace testenv
