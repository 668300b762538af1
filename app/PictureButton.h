#pragma once
// A skinned push button: a picture that sizes itself to its picture, shows its
// pressed picture while a mouse button is held and its released picture again
// when it is let go, wherever that happens. A left click counts only when the
// button is released over the picture.

#include <QPixmap>
#include <QWidget>

namespace vornacle {

class PictureButton : public QWidget {
    Q_OBJECT
public:
    explicit PictureButton(QWidget* parent = nullptr);

    void setReleasedPicture(const QPixmap& picture);
    void setPressedPicture(const QPixmap& picture);
    bool isDown() const { return down_; }

signals:
    void pressed();
    void released();
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    const QPixmap& shownPicture() const;

    QPixmap released_;
    QPixmap pressed_;
    bool down_ = false;
};

}  // namespace vornacle
