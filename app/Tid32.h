#pragma once
// The tag information window. Its seven fields are also the program's tag
// lookup: readTrackInfo fills them for any file, and new playlist entries take
// their titles from Artist and Title. It owns the program's one tag object.

#include <QWidget>

#include "tags/id3v2/Tag.h"

class QLineEdit;

class Tid32 : public QWidget {
    Q_OBJECT
public:
    explicit Tid32(QWidget* parent = nullptr);

    // Fills the seven fields with the file's tag, or puts the file's name
    // (without extension) in Artist when it has no readable tag.
    void readTrackInfo(const QString& fileName);

    QString artist() const;
    QString title() const;
    QLineEdit* field(const char* name) const;

private:
    void clearFields();

    vornacle::id3v2::Tag tag_;
    QLineEdit* Artist_;
    QLineEdit* Title_;
    QLineEdit* Album_;
    QLineEdit* Year_;
    QLineEdit* Genre_;
    QLineEdit* Track_;
    QLineEdit* Comment_;
};
