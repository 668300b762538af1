#include "TDialog1.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QPainterPath>
#include <QRegion>
#include <QScreen>
#include <QThread>
#include <QWindow>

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

TDialog1::TDialog1(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), dlgtext_(new QLabel(this)) {
    setWindowTitle(QStringLiteral("Information"));
    setObjectName(QStringLiteral("Dialog1"));
    setFixedSize(kWidth, kHeight);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    dlgtext_->setObjectName(QStringLiteral("dlgtext"));
    dlgtext_->setGeometry(0, 0, kWidth, kHeight);
    dlgtext_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    dlgtext_->setContentsMargins(0, 8, 0, 0);
    QFont font(QStringLiteral("Sans Serif"));
    font.setPixelSize(13);
    font.setBold(true);
    dlgtext_->setFont(font);
    dlgtext_->setStyleSheet(QStringLiteral("color: #0000ff;"));
    dlgtext_->setText(QStringLiteral("Please wait"));

    setMask(roundedRegion());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - QPoint(kWidth / 2, kHeight / 2));
}

QString TDialog1::text() const { return dlgtext_->text(); }

void TDialog1::setText(const QString& text) {
    dlgtext_->setText(text);
    waitUntilOnScreen();
    dlgtext_->repaint();
}

// A window shown a moment ago is painted only once the window system has
// exposed it, and that news comes through the event loop, which does not run
// during shutdown. Without this the dialog would stay blank to the end. Input
// and socket events stay queued, so no handler of the program runs meanwhile.
void TDialog1::waitUntilOnScreen() {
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
