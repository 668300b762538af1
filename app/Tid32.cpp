/*
 * Builds the tag window's seven named line edits in a form and fills them from a file's ID3v2 tag.
 * readTrackInfo clears every field and loads the file into the single member tag object. It then
 * either copies the title, artist, album, year, genre, track and comment frames into the fields
 * or, when loading fails on a name with an extension, puts only the base name in Artist. Callers
 * read the result back through artist(), title() or field(), so each call replaces what the
 * previous file left.
 */
#include "Tid32.h"

#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QLineEdit>

namespace {
QLineEdit* namedEdit(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    // The object name is what field() looks up with findChild.
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

// Texts of the tag library are ISO-8859-1.
QString frameText(const vornacle::id3v2::Tag& tag, const char* frameId) {
    std::string text;
    const vornacle::id3v2::Result result = tag.text(frameId, text);
    // A frame the tag cannot return yields an empty string, so its field stays empty.
    return !vornacle::id3v2::result::isError(result)
               ? QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()))
               : QString();
}
}  // namespace

Tid32::Tid32(QWidget* parent)
    : QWidget(parent, Qt::Window),
      Artist_(namedEdit(this, "Artist")),
      Title_(namedEdit(this, "Title")),
      Album_(namedEdit(this, "Album")),
      Year_(namedEdit(this, "Year")),
      Genre_(namedEdit(this, "Genre")),
      Track_(namedEdit(this, "Track")),
      Comment_(namedEdit(this, "Comment")) {
    setObjectName(QStringLiteral("id32"));
    setWindowTitle(QStringLiteral("ID3 Information"));
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("Artist:"), Artist_);
    form->addRow(QStringLiteral("Title:"), Title_);
    form->addRow(QStringLiteral("Album:"), Album_);
    form->addRow(QStringLiteral("Year:"), Year_);
    form->addRow(QStringLiteral("Genre:"), Genre_);
    form->addRow(QStringLiteral("Track:"), Track_);
    form->addRow(QStringLiteral("Comment:"), Comment_);
}

QString Tid32::artist() const { return Artist_->text(); }
QString Tid32::title() const { return Title_->text(); }
QLineEdit* Tid32::field(const char* name) const {
    return findChild<QLineEdit*>(QString::fromLatin1(name));
}

void Tid32::clearFields() {
    for (QLineEdit* edit : {Artist_, Title_, Album_, Year_, Genre_, Track_, Comment_})
        edit->clear();
}

void Tid32::readTrackInfo(const QString& fileName) {
    clearFields();
    // Converts the name to the local file-system encoding that the tag library's std::string path
    // expects.
    const QByteArray path = QFile::encodeName(fileName);
    const vornacle::id3v2::Result result = tag_.load(std::string(path.constData(), path.size()));
    if (vornacle::id3v2::result::isError(result)) {
        // The trimmed, absolute path supplies the base name: "/music/a.b.mp3" puts "a.b" in
        // Artist.
        const QFileInfo info(QFileInfo(fileName.trimmed()).absoluteFilePath());
        // A failed load on a name without an extension falls through and reads the frames from the
        // tag object as it stands.
        if (!info.suffix().isEmpty()) {
            Artist_->setText(info.completeBaseName());
            return;
        }
    }
    Title_->setText(frameText(tag_, "TIT2"));
    Artist_->setText(frameText(tag_, "TPE1"));
    Album_->setText(frameText(tag_, "TALB"));
    Year_->setText(frameText(tag_, "TYER"));
    Genre_->setText(frameText(tag_, "TCON"));
    Track_->setText(frameText(tag_, "TRCK"));
    vornacle::id3v2::Comment comment;
    // Comment is set only when the lookup succeeds; otherwise it keeps the cleared value.
    if (!vornacle::id3v2::result::isError(tag_.comment("", "None", comment)))
        Comment_->setText(
            QString::fromLatin1(comment.text.data(), static_cast<qsizetype>(comment.text.size())));
}
