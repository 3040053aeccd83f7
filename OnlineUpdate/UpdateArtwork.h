#pragma once

#include <QPixmap>
#include <QSize>

// The pictures of the update windows, drawn rather than stored.
namespace UpdateArtwork {

// 16 x 16: the mark of a change line in the change log.
QPixmap ChangeLineImage();
// 16 x 16: a module that is not updated (image 0) and one that is (image 1).
QPixmap ModuleNotUpdatedImage();
QPixmap ModuleUpdatedImage();
// The band down the left side of the update wizard.
QPixmap WizardImage(const QSize& size);

} // namespace UpdateArtwork
