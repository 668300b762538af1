/*
 * Builds a separate window of seven one-line fields in a form and fills them from a track's tag.
 * readTrackInfo reads the tag with the library function of the same name and copies each of the
 * seven texts into its field. artist and title read back what the fields hold now, including
 * anything typed into them since.
 */
#include "tags/window/TagInfoWindow.h"

#include <QFormLayout>
#include <QLineEdit>

#include "platform/NamedWidget.h"
#include "playlist/NativePath.h"
#include "tags/TrackInfo.h"

namespace vornacle {

// Qt::Window makes this a top-level window even when it has a parent; each field gets an object
// name that findChild lookups can match.
TagInfoWindow::TagInfoWindow(QWidget* parent)
    : QWidget(parent, Qt::Window),
      artistEdit_(makeNamed<QLineEdit>(this, "artistEdit")),
      titleEdit_(makeNamed<QLineEdit>(this, "titleEdit")),
      albumEdit_(makeNamed<QLineEdit>(this, "albumEdit")),
      yearEdit_(makeNamed<QLineEdit>(this, "yearEdit")),
      genreEdit_(makeNamed<QLineEdit>(this, "genreEdit")),
      trackEdit_(makeNamed<QLineEdit>(this, "trackEdit")),
      commentEdit_(makeNamed<QLineEdit>(this, "commentEdit")) {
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
    // The tag reader takes a std::string path, so the playlist location is passed through
    // encodeNativePath before the conversion.
    const TrackInfo info = vornacle::readTrackInfo(encodeNativePath(fileName).toStdString());
    // Tag texts are decoded as UTF-8; every field is overwritten, so an empty text clears what the
    // previous track left there.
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
