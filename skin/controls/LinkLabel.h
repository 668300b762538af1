#pragma once

#include <QColor>
#include <QLabel>

namespace vornacle {

// A text label that works as a link-style push button: its text takes the hover
// colour while the mouse is over it and its colour otherwise, and a left click
// inside it emits clicked(). A new label has the player's link look: red, lime
// while hovered, bold, the pointing-hand cursor, transparent.
class LinkLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor)
    Q_PROPERTY(QColor hoverColor READ hoverColor WRITE setHoverColor)
    Q_PROPERTY(bool transparent READ transparent WRITE setTransparent)

public:
    explicit LinkLabel(QWidget* parent = nullptr);
    explicit LinkLabel(const QString& text, QWidget* parent = nullptr);

    QColor color() const { return color_; }
    // A new value becomes the text colour at once.
    void setColor(const QColor& color);
    QColor hoverColor() const { return hoverColor_; }
    // A new value shows the next time the mouse enters.
    void setHoverColor(const QColor& color);
    // The colour the text is drawn in now.
    QColor textColor() const;

    bool transparent() const { return !autoFillBackground(); }
    void setTransparent(bool on);

signals:
    // A left press and release, both inside the label.
    void clicked();
    // The mouse entered and left the label; emitted before the text changes colour.
    void hovered();
    void left();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setTextColor(const QColor& color);

    QColor color_;
    QColor hoverColor_;
    bool pressed_ = false;
};

}  // namespace vornacle
