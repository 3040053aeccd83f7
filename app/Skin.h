#pragma once

class QApplication;

// Gives every window the program's look: the style sheet built into the program.
// Without it the windows keep Qt's default look.
void SetupSkin(QApplication& application);
