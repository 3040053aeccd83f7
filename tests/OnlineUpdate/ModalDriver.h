/*
 * Looks up a typed child widget by object name, for dialog tests.
 */
#pragma once

#include "ModalHelpers.h"

#include <QWidget>

template <class W>
W* Child(QWidget& parent, const char* name)
{
    return parent.findChild<W*>(QString::fromLatin1(name));
}
