#pragma once
// The tag information window: the seven texts of a track's tag. It shows the
// file the engine opens (PlaybackEngine::trackOpening).

#include <QWidget>

class QLineEdit;

namespace vornacle {

class TagInfoWindow : public QWidget {
    Q_OBJECT
public:
    explicit TagInfoWindow(QWidget* parent = nullptr);

    QString artist() const;
    QString title() const;

public slots:
    // Fills the fields with the file's tag, or puts the file's name (without
    // folder and extension) in Artist when it has no readable tag. `fileName`
    // is a playlist location: bytes that are not UTF-8 are kept (NativePath.h).
    void readTrackInfo(const QString& fileName);

private:
    QLineEdit* artistEdit_;
    QLineEdit* titleEdit_;
    QLineEdit* albumEdit_;
    QLineEdit* yearEdit_;
    QLineEdit* genreEdit_;
    QLineEdit* trackEdit_;
    QLineEdit* commentEdit_;
};

}  // namespace vornacle
