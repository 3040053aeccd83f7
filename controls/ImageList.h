#pragma once

#include <QList>
#include <QObject>
#include <QPixmap>
#include <QSize>

// A list of equally sized images picked by index, shared by the buttons and
// headers that reference it. Changed() tells them to redraw.
class TImageList : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Width READ Width WRITE setWidth)
    Q_PROPERTY(int Height READ Height WRITE setHeight)

public:
    explicit TImageList(QObject* parent = nullptr);
    TImageList(const QSize& size, QObject* parent = nullptr);

    int Width() const { return m_size.width(); }
    int Height() const { return m_size.height(); }
    QSize Size() const { return m_size; }
    // Changing the size drops the images, which were made for the old size.
    void setWidth(int width);
    void setHeight(int height);

    // Adds the image scaled to the list's size; returns its index.
    int Add(const QPixmap& image);
    void Clear();
    int Count() const { return int(m_images.size()); }
    // A null pixmap for an index outside the list.
    QPixmap Pixmap(int index) const;

signals:
    void Changed();

private:
    void setSize(const QSize& size);

    QSize m_size {16, 16};
    QList<QPixmap> m_images;
};
