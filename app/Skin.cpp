/*
 * Reads the embedded style sheet as UTF-8 and applies it application-wide, or keeps the default.
 */
#include "Skin.h"

#include <QApplication>
#include <QFile>

void SetupSkin(QApplication& application)
{
    QFile skin(QStringLiteral(":/skins/lumora.qss"));
    if (!skin.open(QIODevice::ReadOnly))
        return;
    application.setStyleSheet(QString::fromUtf8(skin.readAll()));
}
