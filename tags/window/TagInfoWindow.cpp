#include "tags/window/TagInfoWindow.h"

#include <QFile>
#include <QFormLayout>
#include <QLineEdit>

#include "tags/TrackInfo.h"

namespace vornacle {
namespace {
QLineEdit* namedEdit(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}
}  // namespace

TagInfoWindow::TagInfoWindow(QWidget* parent)
    : QWidget(parent, Qt::Window),
      artistEdit_(namedEdit(this, "artistEdit")),
      titleEdit_(namedEdit(this, "titleEdit")),
      albumEdit_(namedEdit(this, "albumEdit")),
      yearEdit_(namedEdit(this, "yearEdit")),
      genreEdit_(namedEdit(this, "genreEdit")),
      trackEdit_(namedEdit(this, "trackEdit")),
      commentEdit_(namedEdit(this, "commentEdit")) {
    setObjectName(QStringLiteral("tagInfoWindow"));
    setWindowTitle(QStringLiteral("ID3 Information"));
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Artist:"), artistEdit_);
    form->addRow(QStringLiteral("Title:"), titleEdit_);
    form->addRow(QStringLiteral("Album:"), albumEdit_);
    form->addRow(QStringLiteral("Year:"), yearEdit_);
    form->addRow(QStringLiteral("Genre:"), genreEdit_);
    form->addRow(QStringLiteral("Track:"), trackEdit_);
    form->addRow(QStringLiteral("Comment:"), commentEdit_);
}

QString TagInfoWindow::artist() const { return artistEdit_->text(); }
QString TagInfoWindow::title() const { return titleEdit_->text(); }

void TagInfoWindow::readTrackInfo(const QString& fileName) {
    const TrackInfo info = vornacle::readTrackInfo(QFile::encodeName(fileName).toStdString());
    const auto show = [](QLineEdit* edit, const std::string& text) {
        edit->setText(QString::fromStdString(text));
    };
    show(artistEdit_, info.artist);
    show(titleEdit_, info.title);
    show(albumEdit_, info.album);
    show(yearEdit_, info.year);
    show(genreEdit_, info.genre);
    show(trackEdit_, info.track);
    show(commentEdit_, info.comment);
}

}  // namespace vornacle
