/*
 * Covers the dialog layer. It checks that pipe-separated filter strings become Qt name filters. It
 * checks a scripted Dialogs that records each call and answers from queues, and an error box that
 * appends the audio error code. It also shows the Qt-backed message box. ScopedDialogs makes a
 * scripted instance Dialogs::current() for the test's scope.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "platform/Dialogs.h"
#include "platform/ErrorBox.h"
#include "platform/FileDialogFilter.h"
#include "platform/QtDialogs.h"
#include "platform/ScriptedDialogs.h"
#include "tests/platform/QStringPrinter.h"

namespace vornacle {
namespace {

// Filters are description|patterns pairs with semicolon-separated patterns, and empty patterns are
// dropped. Parentheses in a description become square brackets. A pair with no patterns, or a
// description with no bar, yields no filter.
TEST(FileDialogFilter, PairsBecomeQtNameFilters) {
    struct Case {
        QString filter;
        QStringList expected;
    } const cases[] = {
        {"M3U Playlist|*.m3u", {"M3U Playlist (*.m3u)"}},
        {"Vornacle Playable Files|*.mp1;*.mp2;*.mp3;*.mod;*.xm;*.mtm;*.s3m;*.ogg;*.wav;*.flac;",
         {"Vornacle Playable Files (*.mp1 *.mp2 *.mp3 *.mod *.xm *.mtm *.s3m *.ogg *.wav *.flac)"}},
        {"A|*.a|B (old)|*.b;;*.c", {"A (*.a)", "B [old] (*.b *.c)"}},
        {"Nothing|", {}},
        {"Dangling description", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(convertFileDialogFilter(c.filter), c.expected) << c.filter.toStdString();
    }
}

TEST(ScriptedDialogs, RecordsEveryCallAndAnswersFromItsQueues) {
    ScriptedDialogs script;
    ScopedDialogs scope(script);
    script.queueConfirm(true);
    script.queueFile(QString("/music/list.m3u"));

    EXPECT_TRUE(Dialogs::current().confirm(nullptr, "Vornacle", "Clear?"));
    // With the confirm queue empty, the script answers No.
    EXPECT_FALSE(Dialogs::current().confirm(nullptr, "Vornacle", "Again?"));  // queue empty: No

    QString name = "start.m3u";
    FileDialogRequest request;
    request.kind = FileDialogRequest::Kind::kSave;
    request.title = "Save Playlist";
    request.filter = "M3U Playlist|*.m3u";
    EXPECT_TRUE(chooseFile(request, name));
    EXPECT_EQ(name, "/music/list.m3u");
    // With the file queue empty, the dialog counts as cancelled and chooseFile leaves name as it
    // was.
    EXPECT_FALSE(chooseFile(request, name));  // cancelled: name unchanged
    EXPECT_EQ(name, "/music/list.m3u");
    // Nothing is queued for colours, so no colour comes back.
    EXPECT_FALSE(Dialogs::current().chooseColor(nullptr, Qt::red).has_value());

    // The five calls are two confirms, two file requests and one colour request. The second file
    // request starts from the name the first one returned.
    ASSERT_EQ(script.calls().size(), 5u);
    EXPECT_EQ(script.calls()[1].text, "Again?");
    EXPECT_EQ(script.calls()[2].file.fileName, "start.m3u");  // the name the dialog started with
    EXPECT_EQ(script.calls()[3].file.fileName, "/music/list.m3u");
    EXPECT_EQ(script.calls()[4].color, QColor(Qt::red));
}

TEST(ErrorBox, ShowsMessageAndTheAudioErrorCode) {
    ScriptedDialogs script;
    ScopedDialogs scope(script);
    int code = 5;
    // The code comes from a callback, not a stored value.
    setAudioErrorCodeSource([&] { return code; });
    showErrorBox("Error playing file!");
    // The callback is called while each box is built, so the second box shows 41, not 5.
    code = 41;  // asked for when the box is built
    showErrorBox("Can't initialize digital sound system");
    // With no source the text carries -1.
    setAudioErrorCodeSource(nullptr);
    showErrorBox("No source");

    const auto messages = script.messages();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0].caption, "Error");
    EXPECT_EQ(messages[0].icon, MessageIcon::kError);
    EXPECT_EQ(messages[0].text, "Error playing file!\r\n(BASS error code: 5)");
    EXPECT_EQ(messages[1].text, "Can't initialize digital sound system\r\n(BASS error code: 41)");
    EXPECT_EQ(messages[2].text, "No source\r\n(BASS error code: -1)");
}

// A QApplication must exist first. The message box is modal, so the zero-delay timer runs inside
// its event loop, reads the box, and accepts it so showMessage returns. MessageIcon::kError maps
// to QMessageBox::Critical.
TEST(QtDialogs, MessageBoxCarriesCaptionTextAndIcon) {
    int argc = 1;
    char name[] = "platform_test";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    QString caption, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        caption = box->windowTitle();
        text = box->text();
        icon = box->icon();
        box->accept();
    });
    QtDialogs().showMessage(nullptr, "Write-Error", "Can't write the chosen file...",
                            MessageIcon::kError);
    EXPECT_EQ(caption, "Write-Error");
    EXPECT_EQ(text, "Can't write the chosen file...");
    EXPECT_EQ(icon, QMessageBox::Critical);
}

}  // namespace
}  // namespace vornacle
