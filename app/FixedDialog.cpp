/*
 * Fixes a dialog's size, gives it a Tahoma-first font list, and makes the dialog the event filter
 * of itself and its children.
 */
#include "FixedDialog.h"

#include <QDialog>
#include <QFont>

void PrepareFixedDialog(QDialog& dialog, QSize clientSize)
{
    dialog.setFixedSize(clientSize);
    QFont face = dialog.font();
    face.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                      QStringLiteral("Nimbus Sans")});
    dialog.setFont(face);
    dialog.installEventFilter(&dialog);
    // findChildren sees only the children that exist now, so a widget added later gets no filter.
    for (QWidget* child : dialog.findChildren<QWidget*>())
        child->installEventFilter(&dialog);
}
