#include "app/BusyDialog.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QPainterPath>
#include <QRegion>
#include <QScreen>
#include <QThread>
#include <QWindow>

namespace vornacle {
namespace {
constexpr int kWidth = 339;
constexpr int kHeight = 54;
constexpr int kCornerDiameter = 40;
// How long a text change waits for a just-shown dialog to reach the screen.
constexpr int kExposeWaitMs = 500;

QRegion roundedRegion() {
    QPainterPath path;
    path.addRoundedRect(QRectF(0, 0, kWidth, kHeight), kCornerDiameter / 2.0,
                        kCornerDiameter / 2.0);
    return QRegion(path.toFillPolygon().toPolygon());
}
}  // namespace

BusyDialog::BusyDialog(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), message_(new QLabel(this)) {
    setWindowTitle(QStringLiteral("Information"));
    setObjectName(QStringLiteral("busyDialog"));
    setFixedSize(kWidth, kHeight);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    message_->setObjectName(QStringLiteral("message"));
    message_->setGeometry(0, 0, kWidth, kHeight);
    message_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    message_->setContentsMargins(0, 8, 0, 0);
    QFont font(QStringLiteral("Sans Serif"));
    font.setPixelSize(13);
    font.setBold(true);
    message_->setFont(font);
    message_->setStyleSheet(QStringLiteral("color: #0000ff;"));
    message_->setText(QStringLiteral("Please wait"));

    setMask(roundedRegion());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - QPoint(kWidth / 2, kHeight / 2));
}

QString BusyDialog::text() const { return message_->text(); }

void BusyDialog::setText(const QString& text) {
    message_->setText(text);
    waitUntilOnScreen();
    message_->repaint();
}

// A window shown a moment ago is painted only once the window system has
// exposed it, and that news comes through the event loop, which does not run
// during shutdown. Without this the dialog would stay blank to the end. Input
// and socket events stay queued, so no handler of the program runs meanwhile.
void BusyDialog::waitUntilOnScreen() {
    const QWindow* window = windowHandle();
    if (!isVisible() || !window || window->isExposed()) return;
    QElapsedTimer waited;
    waited.start();
    while (!window->isExposed() && waited.elapsed() < kExposeWaitMs) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                        QEventLoop::ExcludeSocketNotifiers);
        if (!window->isExposed()) QThread::msleep(1);
    }
}

}  // namespace vornacle
