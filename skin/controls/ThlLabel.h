#pragma once

#include <QColor>
#include <QLabel>

// A text label that works as a link-style push button: its text takes EnterColor
// while the mouse is over it and NormalColor otherwise, and a left click inside it
// fires OnClick. A new label has the player's link look: red, lime while hovered,
// bold, the pointing-hand cursor, transparent.
class ThlLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(QColor NormalColor READ normalColor WRITE setNormalColor)
    Q_PROPERTY(QColor EnterColor READ enterColor WRITE setEnterColor)
    Q_PROPERTY(bool Transparent READ transparent WRITE setTransparent)

public:
    explicit ThlLabel(QWidget* parent = nullptr);
    explicit ThlLabel(const QString& caption, QWidget* parent = nullptr);

    QString caption() const { return text(); }
    void setCaption(const QString& caption);

    QColor normalColor() const { return normal_color_; }
    // A new value becomes the text colour at once.
    void setNormalColor(const QColor& color);
    QColor enterColor() const { return enter_color_; }
    // A new value shows the next time the mouse enters.
    void setEnterColor(const QColor& color);
    // The colour the text is drawn in now.
    QColor fontColor() const;

    bool transparent() const { return !autoFillBackground(); }
    void setTransparent(bool on);

signals:
    void OnClick(ThlLabel* sender);
    void OnMouseEnter(ThlLabel* sender);
    void OnMouseLeave(ThlLabel* sender);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setFontColor(const QColor& color);

    QColor normal_color_;
    QColor enter_color_;
    bool pressed_ = false;
};
