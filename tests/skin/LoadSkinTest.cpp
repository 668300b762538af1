// LoadSkin and ListSkins against real skin folders: the shipped skins, and
// copies of them with a file taken away or broken.
#include <QtTest>

#include "platform/ScriptedDialogs.h"
#include "skin/LoadSkin.h"
#include "skin/SkinParameters.h"
#include "tests/skin/SkinFixture.h"
#include "tests/skin/SkinTestWindow.h"

using namespace vornacle;

namespace {

// Collects only the messages captioned "Error" and keeps each text's first line, cutting at "\r\n"
// and then at "\n". This lets tests compare against the bare error constants whatever detail
// follows on later lines.
QStringList errorTexts(const ScriptedDialogs& dialogs) {
    QStringList texts;
    for (const auto& call : dialogs.messages()) {
        if (call.caption == "Error")
            texts.append(call.text.section("\r\n", 0, 0).section('\n', 0, 0));
    }
    return texts;
}

QPoint placeOf(const SkinTestWindow& w, SkinControl c) { return w.control(c)->pos(); }

}  // namespace

// Every test function gets a fresh ScriptedDialogs, so errorTexts sees only the messages from that
// function's own loads.
class LoadSkinTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        dialogs_ = std::make_unique<ScriptedDialogs>();
        scoped_ = std::make_unique<ScopedDialogs>(*dialogs_);
    }
    // scoped_ was built from *dialogs_, so it is released first, while the object it was given
    // still exists.
    void cleanup() {
        scoped_.reset();
        dialogs_.reset();
    }

    // Section names come back in the order the file gives them, with their case kept, including
    // sections that have no keys. Without a Skins.ini the list is empty.
    void listsSectionsInFileOrder() {
        SkinFixture fixture;
        QCOMPARE(listSkins(fixture.folder()), QStringList({"evolution", "pebble"}));
        fixture.write("Skins.ini", "[zeta]\r\nPlbtnLeft=1\r\n[Alpha]\r\n[mid]\r\n");
        QCOMPARE(listSkins(fixture.folder()), QStringList({"zeta", "Alpha", "mid"}));
        fixture.remove("Skins.ini");
        QVERIFY(listSkins(fixture.folder()).isEmpty());
    }

    void loadsEveryPartOfTheShippedSkin() {
        SkinFixture fixture;
        SkinTestWindow window;
        // The title is set before loading so the test can see the loader's own texts and then the
        // restored track title.
        window.setTitleText("Some Track 3:42 ");
        QCOMPARE(loadSkin(window, "evolution", fixture.folder()), SkinLoadResult::Loaded);
        QVERIFY(errorTexts(*dialogs_).isEmpty());

        const SkinState& state = window.skinState();
        QCOMPARE(state.folder, fixture.path("Skins/evolution/"));
        QVERIFY(state.spectrumVisual());
        QCOMPARE(window.size(), state.mask.size());
        QCOMPARE(window.mask(), state.region);
        QVERIFY(window.windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(window.isVisible());
        QVERIFY(!state.background.isNull());
        // The title showed the loader's texts and is back to the track's title.
        QCOMPARE(window.titleHistory.mid(1, 2), QStringList({"Settings", "Loading..."}));
        QCOMPARE(window.title_, QStringLiteral("Some Track 3:42 "));
        QVERIFY(window.titleScrolling_);
        // Each button needs both its released and pressed pictures, and its label must take the
        // size of the released one.
        for (int i = 0; i < kSkinButtonCount; ++i) {
            QVERIFY(!state.releasedButtons[i].isNull());
            QVERIFY(!state.pressedButtons[i].isNull());
            QCOMPARE(window.button(SkinButton(i))->size(), state.releasedButtons[i].size());
        }
        for (int i = 0; i < kSkinSliderCount; ++i) {
            QVERIFY(!window.tracks_[i].isNull());
            QVERIFY(!window.thumbs_[i].isNull());
        }
        QVERIFY(!window.sizer_.isNull());
        for (const QPixmap& picture : window.statePictures_) QVERIFY(!picture.isNull());
        // These places are the values in the shipped [evolution] section of Skins.ini.
        QCOMPARE(placeOf(window, SkinControl::PlayButton), QPoint(54, 100));
        QCOMPARE(window.control(SkinControl::Title)->geometry(), QRect(20, 16, 176, 22));
    }

    void readsDecimalAndHexadecimalValuesWithDefaults() {
        SkinFixture fixture;
        fixture.write(
            "Skins.ini",
            "[evolution]\r\n"
            "PlayBtnLeft=0x1A\r\nPlayBtnTop=$10\r\n"
            "SongTitleLeft=7\r\nSongTitleTop=x12\r\nSongTitleWidth=$B0\r\nSongTitleHeight=22\r\n"
            "SongTitleBC=$00336699\r\n"
            "Visual=spectrum\r\n");
        SkinTestWindow window;
        QCOMPARE(loadSkin(window, "evolution", fixture.folder()), SkinLoadResult::Loaded);
        // "0x1A" reads as 26 and "$10" as 16. On the title, "x12" falls back to 0 and "$B0" reads
        // as 176.
        QCOMPARE(placeOf(window, SkinControl::PlayButton), QPoint(26, 16));
        // A value that is no number takes the default.
        QCOMPARE(window.control(SkinControl::Title)->geometry(), QRect(7, 0, 176, 22));
        // Red is the low byte of the colour number.
        QCOMPARE(window.titleColor_, QColor(0x99, 0x66, 0x33));
        // Keys the section leaves out: places 0, spectrum 169 x 40.
        QCOMPARE(placeOf(window, SkinControl::StopButton), QPoint(0, 0));
        QCOMPARE(window.control(SkinControl::Spectrum)->geometry(), QRect(0, 0, 169, 40));
        // "Visual" is compared exactly: lower case switches the spectrum off.
        QCOMPARE(window.skinState().visual, QStringLiteral("spectrum"));
        QVERIFY(!window.skinState().spectrumVisual());
    }

    // Values near an int's ends stay inside a range where no place or size
    // overflows on its way into a rectangle.
    void extremeValuesAreKeptInRange() {
        SkinFixture fixture;
        fixture.write("Skins.ini",
                      "[evolution]\r\n"
                      "PlayBtnLeft=2147483647\r\nPlayBtnTop=-2147483648\r\n"
                      "SongTitleLeft=2147483647\r\nSongTitleWidth=2147483647\r\n"
                      "SpectrumHeight=-5\r\n");
        SkinTestWindow window;
        QCOMPARE(loadSkin(window, "evolution", fixture.folder()), SkinLoadResult::Loaded);
        // 2147483647 must come out as kMaxSkinCoordinate and -2147483648 as its negative. The
        // title's left and width are both clamped, and its height, which is absent, is 0. The
        // negative SpectrumHeight of -5 becomes 0.
        QCOMPARE(placeOf(window, SkinControl::PlayButton),
                 QPoint(kMaxSkinCoordinate, -kMaxSkinCoordinate));
        QCOMPARE(window.control(SkinControl::Title)->geometry(),
                 QRect(kMaxSkinCoordinate, 0, kMaxSkinCoordinate, 0));
        QCOMPARE(window.control(SkinControl::Spectrum)->height(), 0);
    }

    void missingIniOrSectionIsNoError_data() {
        QTest::addColumn<QByteArray>("ini");
        QTest::newRow("no Skins.ini") << QByteArray();
        QTest::newRow("no such section") << QByteArray("[other]\r\nPlayBtnLeft=5\r\n");
    }
    // Both a missing file and a missing section give the defaults without any error. These are
    // places at 0, a 169 x 40 spectrum, a black title and the visual "Spectrum".
    void missingIniOrSectionIsNoError() {
        QFETCH(QByteArray, ini);
        SkinFixture fixture;
        fixture.remove("Skins.ini");
        if (!ini.isEmpty()) fixture.write("Skins.ini", ini);
        SkinTestWindow window;
        QCOMPARE(loadSkin(window, "evolution", fixture.folder()), SkinLoadResult::Loaded);
        QVERIFY(errorTexts(*dialogs_).isEmpty());
        QCOMPARE(placeOf(window, SkinControl::PlayButton), QPoint(0, 0));
        QCOMPARE(window.control(SkinControl::Spectrum)->size(), QSize(169, 40));
        QCOMPARE(window.titleColor_, QColor(Qt::black));
        QCOMPARE(window.skinState().visual, QStringLiteral("Spectrum"));
        QVERIFY(!window.skinState().background.isNull());
    }

    // Loads pebble first, so the test can show that the failed evolution load changes neither the
    // shape, nor the Play picture, nor the places.
    void unreadableIniStopsBeforeAnyPicture() {
        SkinFixture fixture;
        SkinTestWindow window;
        QCOMPARE(loadSkin(window, "pebble", fixture.folder()), SkinLoadResult::Loaded);
        const QRegion pebbleShape = window.mask();
        const qint64 playPicture = window.button(SkinButton::Play)->pixmap().cacheKey();
        const QPoint playPlace = placeOf(window, SkinControl::PlayButton);

        // A folder where the file should be: it exists and cannot be read.
        fixture.remove("Skins.ini");
        // A directory under the file's name exists but cannot be read as a file. The loader must
        // stop with ParameterError while the title still shows "Settings", its first text.
        QVERIFY(QDir().mkpath(fixture.path("Skins.ini")));
        QCOMPARE(loadSkin(window, "evolution", fixture.folder()), SkinLoadResult::ParameterError);
        QCOMPARE(errorTexts(*dialogs_), QStringList{kSkinParameterError});
        QCOMPARE(window.title_, QStringLiteral("Settings"));
        QCOMPARE(window.mask(), pebbleShape);
        QCOMPARE(window.button(SkinButton::Play)->pixmap().cacheKey(), playPicture);
        QCOMPARE(placeOf(window, SkinControl::PlayButton), playPlace);
    }

    // The window is hidden after pebble loads, so the test can check that a failed load does not
    // show it again.
    void missingPictureKeepsWhatCameBefore() {
        SkinFixture fixture;
        SkinTestWindow window;
        QCOMPARE(loadSkin(window, "pebble", fixture.folder()), SkinLoadResult::Loaded);
        window.hide();
        const qint64 pebbleNext = window.button(SkinButton::Next)->pixmap().cacheKey();
        const QImage pebbleVolumeTrack = window.tracks_[int(SkinSlider::Volume)];

        QVERIFY(fixture.remove("Skins/evolution/stopup.png"));
        // With stopup.png gone, the loader fails partway through. Pictures it read earlier, such
        // as Play, are evolution's, while Next and the slider tracks are still pebble's. The title
        // stays at "Loading...".
        QCOMPARE(loadSkin(window, "evolution", fixture.folder()), SkinLoadResult::PictureError);
        QCOMPARE(errorTexts(*dialogs_), QStringList{kSkinPictureError});
        // Shape and the buttons before "stopup.png" are evolution's ...
        QCOMPARE(window.skinState().mask.size(), QSize(308, 124));
        // The file is converted to the label's pixmap format so that only pixels are compared, not
        // image formats.
        QCOMPARE(
            window.button(SkinButton::Play)->pixmap().toImage(),
            QImage(fixture.path("Skins/evolution/playup.png"))
                .convertToFormat(window.button(SkinButton::Play)->pixmap().toImage().format()));
        // ... the ones after it and the sliders keep pebble's.
        QCOMPARE(window.button(SkinButton::Next)->pixmap().cacheKey(), pebbleNext);
        QCOMPARE(window.tracks_[int(SkinSlider::Volume)], pebbleVolumeTrack);
        QVERIFY(!window.isVisible());
        QCOMPARE(window.title_, QStringLiteral("Loading..."));
    }

    void brokenMaskLeavesTheOldShape() {
        SkinFixture fixture;
        SkinTestWindow window;
        QCOMPARE(loadSkin(window, "pebble", fixture.folder()), SkinLoadResult::Loaded);
        const QRegion pebbleShape = window.mask();
        // The file starts like a bitmap but has no usable body, so reading it must fail with
        // PictureError and leave pebble's shape in place.
        fixture.write("Skins/evolution/evolution.bmp", "BM\x10\0\0\0 truncated");
        QCOMPARE(loadSkin(window, "evolution", fixture.folder()), SkinLoadResult::PictureError);
        QCOMPARE(window.mask(), pebbleShape);
        QCOMPARE(errorTexts(*dialogs_), QStringList{kSkinPictureError});
    }

    void skinFolderAndFilesAreFoundIgnoringCase() {
        SkinFixture fixture;
        // The folder, one file and the skin name are all given in different case. The load must
        // still find them and fill the Play picture.
        QVERIFY(QDir(fixture.folder()).rename("Skins", "SKINS"));
        QVERIFY(QFile::rename(fixture.path("SKINS/evolution/playup.png"),
                              fixture.path("SKINS/evolution/PlayUp.PNG")));
        SkinTestWindow window;
        QCOMPARE(loadSkin(window, "Evolution", fixture.folder()), SkinLoadResult::Loaded);
        QVERIFY(!window.button(SkinButton::Play)->pixmap().isNull());
    }

    // Loading the skin that is already shown must leave the mask, the geometry, the visibility and
    // every pixel of a grab unchanged.
    void sameSkinAgainChangesNothing() {
        SkinFixture fixture;
        SkinTestWindow window;
        QCOMPARE(loadSkin(window, "evolution", fixture.folder()), SkinLoadResult::Loaded);
        const QImage before = window.grab().toImage();
        const QRegion region = window.mask();
        const QRect geometry = window.geometry();
        QCOMPARE(loadSkin(window, "evolution", fixture.folder()), SkinLoadResult::Loaded);
        QCOMPARE(window.mask(), region);
        QCOMPARE(window.geometry(), geometry);
        QVERIFY(window.isVisible());
        QCOMPARE(window.grab().toImage(), before);
    }

    // The second skin's section is empty. Its keys must go back to their defaults rather than keep
    // the first skin's 54, 84 and "None".
    void anotherSkinRevertsKeysItLeavesOut() {
        SkinFixture fixture;
        fixture.write("Skins.ini",
                      "[evolution]\r\nPlayBtnLeft=54\r\nSpectrumWidth=84\r\nVisual=None\r\n"
                      "[pebble]\r\n");
        SkinTestWindow window;
        QCOMPARE(loadSkin(window, "evolution", fixture.folder()), SkinLoadResult::Loaded);
        QCOMPARE(loadSkin(window, "pebble", fixture.folder()), SkinLoadResult::Loaded);
        QCOMPARE(placeOf(window, SkinControl::PlayButton), QPoint(0, 0));
        QCOMPARE(window.control(SkinControl::Spectrum)->width(), 169);
        QCOMPARE(window.skinState().visual, QStringLiteral("Spectrum"));
    }

private:
    std::unique_ptr<ScriptedDialogs> dialogs_;
    std::unique_ptr<ScopedDialogs> scoped_;
};

QTEST_MAIN(LoadSkinTest)
#include "LoadSkinTest.moc"
