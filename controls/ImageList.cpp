/*
 * Keeps pixmaps scaled to one shared size and emits Changed after every size change, Add and
 * Clear; a size change empties the list.
 */
#include "ImageList.h"

TImageList::TImageList(QObject* parent)
    : QObject(parent)
{
}

TImageList::TImageList(const QSize& size, QObject* parent)
    : QObject(parent)
    , m_size(size)
{
}

void TImageList::setWidth(int width)
{
    setSize(QSize(width, m_size.height()));
}

void TImageList::setHeight(int height)
{
    setSize(QSize(m_size.width(), height));
}

void TImageList::setSize(const QSize& size)
{
    // Setting the same size again neither clears the images nor emits Changed.
    if (size == m_size)
        return;
    m_size = size;
    m_images.clear();
    emit Changed();
}

int TImageList::Add(const QPixmap& image)
{
    // Scaled without keeping the aspect ratio, so a 32×16 image in a 16×16 list is squeezed
    // horizontally; an image already the right size is stored as is.
    m_images.append(image.size() == m_size
            ? image
            : image.scaled(m_size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    emit Changed();
    return int(m_images.size()) - 1;
}

void TImageList::Clear()
{
    m_images.clear();
    emit Changed();
}

QPixmap TImageList::Pixmap(int index) const
{
    if (index < 0 || index >= m_images.size())
        return {};
    return m_images.at(index);
}
