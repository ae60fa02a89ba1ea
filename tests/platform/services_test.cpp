// The layers that stand in for Windows services: message boxes, file dialogs, printers, shell, pictures and
// the widget side of the form translation.
#include "core/msgbox.h"
#include "core/texts.h"
#include "platform/filedialog.h"
#include "platform/help.h"
#include "platform/paintbuffer.h"
#include "platform/picturebox.h"
#include "platform/printers.h"
#include "platform/qtmessagebox.h"
#include "platform/shell.h"
#include "platform/translateform.h"
#include "platform/vbtoolbar.h"
#include "platform/vbwidgets.h"
#include "tests/support/testsupport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QBackingStore>
#include <QPainter>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>

using namespace vantrel::platform;

// Checks the translation of a VB style number into a QMessageBox. The boxes are built and
// inspected but never executed, so no event loop or user input is involved.
TEST(MessageBox, StyleGivesButtonsIconAndDefault)
{
    using B = QMessageBox;
    // A style is a set of flags joined by "or". Take vbYesNoCancel | vbExclamation |
    // vbDefaultButton3: the first flag gives three buttons, the second the warning icon, and the
    // third makes the third button, Cancel, the default. Without a default flag the first button
    // is the default. vbReplaceQuestion defaults to No and shows no icon.
    struct Case {
        int style;
        QList<B::StandardButton> buttons;
        B::Icon icon;
        B::StandardButton defaultButton;
    } cases[] = {
        {vbOKOnly, {B::Ok}, B::NoIcon, B::Ok},
        {vbYesNo | vbQuestion, {B::Yes, B::No}, B::Question, B::Yes},
        {vbYesNoCancel | vbExclamation | vbDefaultButton3, {B::Yes, B::No, B::Cancel}, B::Warning, B::Cancel},
        {vbOKCancel | vbCritical | vbDefaultButton2, {B::Ok, B::Cancel}, B::Critical, B::Cancel},
        {vbRetryCancel | vbInformation, {B::Retry, B::Cancel}, B::Information, B::Retry},
        {vbAbortRetryIgnore, {B::Abort, B::Retry, B::Ignore}, B::NoIcon, B::Abort},
        {vbReplaceQuestion, {B::Yes, B::No}, B::NoIcon, B::No},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.style);
        // The test owns the box that build returns, so each row frees its own box before the next
        // is built.
        std::unique_ptr<QMessageBox> box(QtMessageBoxService::build({"Text", "Title", c.style}));
        QList<B::StandardButton> shown;
        for (QAbstractButton *b : box->buttons())
            shown << box->standardButton(b);
        // Only the set of buttons is compared. The order of box->buttons() need not be that of the
        // table, so both lists are sorted first.
        std::sort(shown.begin(), shown.end());
        QList<B::StandardButton> expected = c.buttons;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(box->icon(), c.icon);
        // defaultButton() gives a button object; standardButton() maps it back to the enum value
        // that the table holds.
        EXPECT_EQ(box->standardButton(box->defaultButton()), c.defaultButton);
        EXPECT_EQ(box->windowTitle(), "Title");
        EXPECT_EQ(box->text(), "Text");
    }
}

// Checks the answer that comes without a choice, first with no service installed and then with the
// Qt box and the Return key. Both must give No for vbReplaceQuestion, so that a careless Enter
// does not overwrite a file.
TEST(MessageBox, EnterOnAQuestionThatReplacesAFileAnswersNo)
{
    // Without a dialog service (a program run without windows) the answer is the default button as well.
    setMessageBoxService(nullptr);
    EXPECT_EQ(MsgBox("Replace?", vbReplaceQuestion), vbNo);
    EXPECT_EQ(MsgBox("Go on?", vbYesNo), vbYes);

    installQtMessageBoxService();
    // MsgBox blocks until its box is closed, so the key press has to be queued before the call.
    // The timer fires inside the box's own event loop, when the box is the active modal widget.
    QTimer::singleShot(0, [] {
        QWidget *box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        // The key goes to the box and not to a particular button, so the answer depends on which
        // button is the default.
        QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_EQ(MsgBox("Replace?", vbReplaceQuestion), vbNo);
    // The service is shared by the whole process. Left installed, it would make a later test that
    // calls MsgBox open a real box and wait for a click.
    setMessageBoxService(nullptr);
}

// Follows the whole way from the style through the Qt box and a click back to the VB answer code.
// Each row clicks one button, and the rows cover all six answers used by the table.
TEST(MessageBox, ClickedButtonIsTheAnswerThroughMsgBox)
{
    installQtMessageBoxService();
    struct Case {
        int style;
        QMessageBox::StandardButton click;
        int answer;
    } cases[] = {{vbYesNo, QMessageBox::No, vbNo},           {vbYesNo, QMessageBox::Yes, vbYes},
                 {vbOKCancel, QMessageBox::Cancel, vbCancel}, {vbOKOnly, QMessageBox::Ok, vbOK},
                 {vbRetryCancel, QMessageBox::Retry, vbRetry}, {vbAbortRetryIgnore, QMessageBox::Ignore, vbIgnore}};
    for (const Case &c : cases) {
        QString title;
        // The captures by reference hold because the timer fires while MsgBox is still running, so
        // c and title outlive the lambda's run.
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            // The title is read before the click, since the click closes the box and ends the
            // MsgBox call.
            title = box->windowTitle();
            box->button(c.click)->click();
        });
        EXPECT_EQ(MsgBox("Question?", c.style), c.answer);
        EXPECT_EQ(title, "Vantrel") << "no title of its own: the program's";
    }
    setMessageBoxService(nullptr);
}

// A Windows filter alternates labels and patterns, divided by "|", with ";" between patterns. Qt
// wants "label (patterns)" with spaces between patterns and ";;" between entries.
TEST(FileDialog, WindowsFilterBecomesQtFilterMatchingBothSpellings)
{
    EXPECT_EQ(qtFileFilter("Vantrel Files (*.vkq)|*.vkq"), "Vantrel Files (*.vkq *.VKQ)");
    EXPECT_EQ(qtFileFilter("DXF|*.dxf"), "DXF (*.dxf *.DXF)");
    // The label's own bracketed pattern is dropped, or it would appear twice. Each pattern then
    // gets an upper-case twin, so *.vd2 becomes "*.vd2 *.VD2", while *.* has no letters to change
    // and stands once.
    EXPECT_EQ(qtFileFilter("Databases (*.vd2;*.mdb)|*.vd2;*.mdb|All|*.*"),
              "Databases (*.vd2 *.VD2 *.mdb *.MDB);;All (*.*)");
}

// Uses one CommonDialog for two calls in a row, to show which of its properties carry over from
// the first to the second.
TEST(FileDialog, CommonDialogRemembersTheNameAndAnswersCancel)
{
    ScopedFileDialogAnswerer answerer;
    // Answers are used up in order, one for each try: the first call gets a name, and the second
    // gets nullopt, which stands for Cancel.
    answerer->answers = {QString("/tmp/a.vkq"), std::nullopt};
    CommonDialog dlg;
    dlg.dialogTitle = "Open";
    dlg.filter = "Vantrel Files (*.vkq)|*.vkq";
    ASSERT_TRUE(dlg.showOpen());
    EXPECT_EQ(dlg.fileName, "/tmp/a.vkq");
    EXPECT_FALSE(dlg.showSave());
    EXPECT_EQ(dlg.fileName, "/tmp/a.vkq") << "Cancel keeps the last name";
    // A cancelled call is recorded as well, so there are two requests. The title set before
    // showOpen is still there in the Save request.
    ASSERT_EQ(answerer->requests.size(), 2u);
    EXPECT_EQ(answerer->requests[0].mode, FileDialogRequest::Open);
    EXPECT_EQ(answerer->requests[1].mode, FileDialogRequest::Save);
    EXPECT_EQ(answerer->requests[1].fileName, "/tmp/a.vkq") << "the box starts with the name last chosen";
    EXPECT_EQ(answerer->requests[1].title, "Open");
}

// Runs the same Save request with and without pathMustExist on a real QFileDialog, then repeats
// the refusal with the scripted answerer, so that tests using the script see the behaviour of the
// real dialog.
TEST(FileDialog, AFolderThatMustExistIsRefusedAndTheDialogStaysOpen)
{
    const QString dir = vantrel::test::makeTempDir();
    const QString missing = dir + "/no such folder/drawing.dxf";
    const QString good = dir + "/drawing.dxf";
    FileDialogRequest request;
    request.mode = FileDialogRequest::Save;
    request.title = "DXF";
    request.filter = "DXF|*.dxf";
    request.defaultExt = "dxf";
    request.overwritePrompt = true;

    // With pathMustExist the missing folder costs one message and the second name is returned.
    // Without it the first name is returned as typed, with no message.
    struct Case {
        bool pathMustExist;
        int refusals;
    };
    for (const Case c : {Case{true, 1}, Case{false, 0}}) {
        SCOPED_TRACE(c.pathMustExist);
        request.pathMustExist = c.pathMustExist;
        // A new recorder for each case starts with an empty list, so the count of refusals belongs
        // to this case alone. It also takes the message in place of a real box, which would wait
        // for a click.
        ScopedMessageBoxRecorder messages;
        bool stayedOpen = false;
        // The user types a name in a missing folder and presses Save; then, if the dialog is still open, a
        // name in an existing folder.
        QTimer::singleShot(0, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->selectFile(missing);
            // QFileDialog narrows accept() to protected, while it is public and virtual in
            // QDialog. The call through the base class therefore still runs the file dialog's own
            // checks.
            static_cast<QDialog *>(dialog)->accept(); // Save pressed
            // An accept that is refused leaves the dialog visible, and one that succeeds hides it.
            // This is read before the second name is tried, because that one closes the dialog in
            // either case.
            stayedOpen = dialog->isVisible();
            if (stayedOpen) {
                dialog->selectFile(good);
                static_cast<QDialog *>(dialog)->accept(); // Save pressed
            }
        });
        // run() returns only when the dialog has closed, so the queued lambda has finished by then
        // and stayedOpen holds its final value.
        const std::optional<QString> chosen = QtFileDialogService().run(request);
        ASSERT_TRUE(chosen.has_value());
        EXPECT_EQ(stayedOpen, c.pathMustExist);
        EXPECT_EQ(*chosen, c.pathMustExist ? good : missing);
        ASSERT_EQ(int(messages->requests.size()), c.refusals);
        // The recorder is empty in the case without a refusal, so the first message may be read
        // only when one is expected.
        if (c.refusals) {
            EXPECT_TRUE(messages->requests[0].prompt.contains(dir + "/no such folder"));
        }
    }

    // The scripted answerer refuses the same way and takes the next answer as the user's next try.
    ScopedFileDialogAnswerer answerer;
    // A single showSave uses both answers: the missing folder is refused with one message, and the
    // second name is taken as the next try.
    ScopedMessageBoxRecorder messages;
    answerer->answers = {missing, good};
    CommonDialog dlg;
    dlg.pathMustExist = true;
    ASSERT_TRUE(dlg.showSave());
    EXPECT_EQ(dlg.fileName, good);
    EXPECT_EQ(messages->requests.size(), 1u);
}

// Checks the paper codes in both directions: from code to page size, measured in millimetres, and
// from page size back to the same code.
TEST(Printers, WindowsCodesNameTheRightPaper)
{
    // Dimensions from the paper standards (ISO 216 and the US sizes), in millimetres.
    struct Case {
        // Width comes before height, in portrait: code 9 must give 210 x 297, and code 8 must give
        // 297 x 420.
        int code;
        double width, height;
    } cases[] = {{9, 210, 297}, {8, 297, 420}, {1, 215.9, 279.4}, {5, 215.9, 355.6}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        const QSizeF mm = QPageSize(pageSizeOf(c.code)).size(QPageSize::Millimeter);
        // Half a millimetre allows for rounding of the page sizes but still tells the rows apart;
        // the closest widths are 210 and 215.9.
        EXPECT_NEAR(mm.width(), c.width, 0.5);
        EXPECT_NEAR(mm.height(), c.height, 0.5);
        EXPECT_EQ(paperCodeOf(pageSizeOf(c.code)), c.code);
    }
    // A page size that has no code of its own comes back as paperUser.
    EXPECT_EQ(paperCodeOf(QPageSize::Custom), paperUser);
}

// Pins the choice of paper for a drawing from the printer's own size and the sizes it accepts. A4
// and Letter stay when they are the printer's own. From Executive the choice moves on, with A3 and
// Letter each going before A4. No row offers Executive both A3 and Letter, so their order is not
// fixed here.
TEST(Printers, PaperForDrawings)
{
    struct Case {
        // Printed when the row fails, in place of a SCOPED_TRACE.
        const char *what;
        int own;
        QList<int> accepted;
        int chosen;
    } cases[] = {
        {"Executive accepting A4 and A3: A3", paperExecutive, {paperA4, paperA3, paperExecutive}, paperA3},
        {"Letter stays", paperLetter, {paperA4, paperA3, paperLetter}, paperLetter},
        {"A4 stays although A3 is accepted", paperA4, {paperA4, paperA3}, paperA4},
        {"Executive accepting A4 and Letter: Letter", paperExecutive, {paperA4, paperLetter}, paperLetter},
        {"Executive accepting Legal only: Legal", paperExecutive, {paperLegal}, paperLegal},
        {"nothing accepted: the printer's own", paperA5, {paperA5}, paperA5},
    };
    for (const Case &c : cases)
        EXPECT_EQ(chooseDrawingPaperSize({"P", c.own, c.accepted}), c.chosen) << c.what;
}

// Checks the printer queries against a system without printers and one with two, including a
// default name that matches no printer.
TEST(Printers, FakeSystemsSayNoneOrTwo)
{
    {
        // The inner block ends this system before the next one is installed, so the two scoped
        // replacements do not overlap.
        ScopedPrinterSystem none(FakePrinterSystem::none());
        EXPECT_FALSE(hasPrinters());
        EXPECT_FALSE(defaultPrinter().has_value());
        EXPECT_FALSE(printerSupportsPaperSize("Office", paperA4));
    }
    auto two = FakePrinterSystem::with({{"Office", paperA4, {paperA4, paperLetter}}, {"Plotter", paperA3, {paperA3}}});
    // Plotter is the second entry, so getting it back shows that the default is found by name and
    // not by position.
    two->m_default = "Plotter";
    ScopedPrinterSystem scoped(two);
    ASSERT_TRUE(hasPrinters());
    EXPECT_EQ(defaultPrinter()->name, "Plotter");
    EXPECT_TRUE(printerSupportsPaperSize("Office", paperLetter));
    EXPECT_FALSE(printerSupportsPaperSize("Office", paperA3));
    EXPECT_TRUE(printerSupportsPaperSize("Plotter", paperA3));
    EXPECT_FALSE(printerSupportsPaperSize("Missing", paperA4));
    // The test still holds the installed system, so this change takes effect without installing it
    // again. It works only because the default is looked up anew on each call.
    two->m_default = "gone";
    EXPECT_EQ(defaultPrinter()->name, "Office") << "no valid default: the first printer";
}

// Pins which strings OpenDocument hands to the desktop and which it drops without doing anything.
// The file is empty, as only its existence matters, and the space in its name checks that such a
// path arrives whole.
TEST(Shell, OnlyWebAddressesMailAndExistingFilesReachTheDesktop)
{
    const QString dir = vantrel::test::makeTempDir();
    const QString file = dir + "/Data sheet.pdf";
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    struct Case {
        QString item;
        QUrl handed; // empty: refused
    } cases[] = {
        {"http://www.example.com/", QUrl("http://www.example.com/")},
        {"  HTTPS://www.example.com/x?y=1 ", QUrl("https://www.example.com/x?y=1")},
        {"mailto:info@example.com", QUrl("mailto:info@example.com")},
        {file, QUrl::fromLocalFile(file)},
        {dir + "/missing.pdf", {}},
        {dir, {}},
        {"file://" + file, {}},
        {"ftp://example.com/Setup.exe", {}},
        {"javascript:alert(1)", {}},
        {"rm -rf /", {}},
        {"Data sheet.pdf", {}},
        {"http://", {}},
        {"", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item.toStdString());
        // Made anew for each row, so the counts below cover this one call.
        ScopedDesktopRecorder desktop;
        OpenDocument(c.item);
        if (c.handed.isEmpty()) {
            EXPECT_TRUE(desktop->opened.empty());
        } else {
            ASSERT_EQ(desktop->opened.size(), 1u);
            EXPECT_EQ(desktop->opened[0], c.handed);
        }
        // OpenDocument must not start a program for any row, whether the item is accepted or
        // refused.
        EXPECT_TRUE(desktop->started.empty());
    }
}

// Checks that OpenFileInFolder tells a program from a document: one is started, the other opened,
// and a missing file leads to neither.
TEST(Shell, OpenFileInFolderStartsProgramsAndOpensDocuments)
{
    const QString dir = vantrel::test::makeTempDir();
    QFile setup(dir + "/Setup.sh");
    ASSERT_TRUE(setup.open(QIODevice::WriteOnly));
    setup.write("#!/bin/sh\n");
    setup.close();
    // The owner's execute bit makes Setup.sh a file that can be run; readme.txt does not get it.
    setup.setPermissions(setup.permissions() | QFileDevice::ExeOwner);
    QFile doc(dir + "/readme.txt");
    ASSERT_TRUE(doc.open(QIODevice::WriteOnly));
    doc.close();

    ScopedDesktopRecorder desktop;
    // This folder ends in a slash and the next one does not. The recorded path and folder below
    // must be the same as without it, with no doubled slash.
    OpenFileInFolder(dir + "/", "Setup.sh");
    OpenFileInFolder(dir, "readme.txt");
    OpenFileInFolder(dir, "missing.sh");
    ASSERT_EQ(desktop->started.size(), 1u);
    EXPECT_EQ(desktop->started[0].first, dir + "/Setup.sh");
    // The folder is recorded next to the path of the program, here without the slash that the call
    // passed.
    EXPECT_EQ(desktop->started[0].second, dir);
    ASSERT_EQ(desktop->opened.size(), 1u);
    EXPECT_EQ(desktop->opened[0], QUrl::fromLocalFile(dir + "/readme.txt"));
}

// Checks the scaling of a loaded bitmap and that a failed load keeps the earlier picture. The box
// is never shown, so the picture is scaled in place.
TEST(Picture, BitmapIsScaledIntoThePersistentImage)
{
    // A 2 x 1 bitmap, red left and blue right, under a name that does not say it is a bitmap.
    QImage source(2, 1, QImage::Format_RGB32);
    source.setPixel(0, 0, qRgb(255, 0, 0));
    source.setPixel(1, 0, qRgb(0, 0, 255));
    const QString path = vantrel::test::makeTempDir() + "/Dat1.dat";
    // The format is named because the suffix .dat gives Qt nothing to choose one by.
    ASSERT_TRUE(source.save(path, "BMP"));

    VbPictureBox box;
    // Twenty times the bitmap in both directions, so red fills the left half and blue the right,
    // meeting at x = 20. The pixels checked, x = 2 and x = 37, lie far from that seam, where
    // smoothing may mix the colours.
    box.resize(40, 20);
    LoadBitmapIntoPicture(&box, path);
    const QImage &img = box.image();
    ASSERT_EQ(img.size(), QSize(40, 20));
    EXPECT_EQ(QColor(img.pixel(2, 10)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(img.pixel(37, 10)), QColor(0, 0, 255));
    LoadBitmapIntoPicture(&box, path + ".missing");
    EXPECT_EQ(QColor(box.image().pixel(37, 10)), QColor(0, 0, 255)) << "a missing file leaves the picture";
}

// In a window on the screen the scaling runs on another thread; the box must show the same picture as one
// scaled where it is used, also when the box changes size before it is painted.
TEST(Picture, PictureScaledAheadIsThePictureScaledInPlace)
{
    // Each source pixel has its own colour: red runs from 0 to 216, green from 0 to 240 and blue
    // from 255 down to 75, all within a byte. None of the target sizes is a whole multiple of 7 x
    // 3 in both directions, so a picture scaled for the wrong size would differ.
    QImage source(7, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 7; ++x)
            source.setPixel(x, y, qRgb(36 * x, 120 * y, 255 - 30 * x));
    const QString path = vantrel::test::makeTempDir() + "/Dat2.dat";
    ASSERT_TRUE(source.save(path, "BMP"));
    // Gives the reference picture from a box that has no window on the screen. copy() makes an
    // image with pixels of its own, as the box is gone when the lambda returns.
    auto scaledInPlace = [&](QSize size) {
        VbPictureBox hidden;
        hidden.resize(size);
        LoadBitmapIntoPicture(&hidden, path);
        return hidden.image().copy();
    };

    QWidget window;
    // The window is the parent and deletes the box, so the test does not.
    auto *box = new VbPictureBox(&window);
    box->setGeometry(0, 0, 90, 40);
    window.resize(300, 200);
    window.show();
    // The box has to be on the screen before the load, or the picture would be scaled in place and
    // the test would compare that way with itself.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    LoadBitmapIntoPicture(box, path);
    // No events are processed between the load and this line, so image() itself has to bring in
    // the finished picture.
    EXPECT_EQ(box->image(), scaledInPlace({90, 40}));
    EXPECT_EQ(box->loadedSize, QSize(90, 40));
    // Two sizes in a row before a paint: the stretch for the first is dropped.
    box->resize(150, 60);
    LoadBitmapIntoPicture(box, path);
    box->resize(210, 80);
    LoadBitmapIntoPicture(box, path);
    // Must be the picture for the second size. Showing the result for 150 x 60 here would mean
    // that the dropped stretch had still arrived.
    EXPECT_EQ(box->image(), scaledInPlace({210, 80}));
    EXPECT_EQ(box->loadedFile, path);
    EXPECT_EQ(box->loadedSize, QSize(210, 80));
    // A size that comes after the stretch began, without a new load.
    box->resize(120, 50);
    // This load begins for 120 x 50, and the resize after it makes that result outdated. image()
    // has to follow the size of the box, not the size the load began with.
    LoadBitmapIntoPicture(box, path);
    box->resize(130, 70);
    EXPECT_EQ(box->image(), scaledInPlace({130, 70}));
}

// The paint buffer of a window that paints for the first time is only read: prefaulting it in the first paint
// leaves the window showing what it paints, and a window without a buffer (none yet, or no window) is left alone.
TEST(PaintBuffer, PrefaultingInTheFirstPaintLeavesWhatThePaintDraws)
{
    // The first paint fills everything red, prefaults, and then paints the left half blue. Red on
    // the right shows that earlier drawing survives the prefault, and blue on the left that the
    // painter still works after it.
    struct Window : QWidget {
        void paintEvent(QPaintEvent *) override
        {
            QPainter p(this);
            if (paints++ == 0) {
                p.fillRect(rect(), QColor(200, 30, 30));
                vantrel::platform::prefaultPaintBuffer(this);
            }
            p.fillRect(QRect(0, 0, width() / 2, height()), QColor(10, 120, 200));
        }
        int paints = 0;
    } window;
    window.resize(640, 480);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Exposure alone does not prove that paintEvent has run, so this processes events until it
    // has.
    QTRY_VERIFY(window.paints > 0);
    // The cast to QImage below is valid only when the window paints into an image in memory, so
    // the test stops here for another kind of paint device.
    ASSERT_EQ(window.backingStore()->paintDevice()->devType(), QInternal::Image);
    // What the first paint drew before and after the prefault, as it stands in the window's buffer.
    const QImage &buffer = *static_cast<const QImage *>(window.backingStore()->paintDevice());
    // Wrong pixels are counted and checked once, so a bad buffer gives one failure and not one for
    // each pixel. In a buffer 640 wide, x from 0 to 319 must be blue and the rest red.
    int changed = 0;
    for (int y = 0; y < buffer.height(); ++y)
        for (int x = 0; x < buffer.width(); ++x)
            changed += buffer.pixel(x, y) != (x < buffer.width() / 2 ? qRgb(10, 120, 200) : qRgb(200, 30, 30));
    EXPECT_EQ(changed, 0);
    // This call and the one for the hidden widget have no expectation of their own; the test is
    // that they return.
    vantrel::platform::prefaultPaintBuffer(nullptr);
    QWidget hidden;
    vantrel::platform::prefaultPaintBuffer(&hidden);
}

namespace {
// A small form with German captions in which each control stands for one case of the translation.
// The rows find controls by object name, so the names set here must match those in the test's
// caption rows.
class SampleForm : public QWidget, public TranslationPrologue {
public:
    SampleForm()
    {
        setObjectName("frmSample");
        setWindowTitle("Muster");
        auto *menuBar = new QMenuBar(this);
        menu = menuBar->addMenu("&Datei");
        menu->setObjectName("mnuFile");
        action = menu->addAction("&Neu");
        action->setObjectName("mnuFileNew");
        plain = new QPushButton("OK", this);
        plain->setObjectName("cmdOK");
        // Both labels share the name lblArr and differ only in the index, 0 or 1, as in a VB
        // control array.
        for (int i = 0; i < 2; ++i) {
            member[i] = new QLabel("x", this);
            setControlName(member[i], "lblArr", i);
        }
        // Both the prologue and a caption row write to this label, which shows which of the two
        // comes last.
        special = new QLabel("design", this);
        special->setObjectName("lblSpecial");
        // Has no caption row, so its text must come through unchanged.
        untouched = new QLabel("keep", this);
        untouched->setObjectName("lblNoRow");
        tabs = new VbTabStrip(this);
        tabs->setObjectName("tbsPages");
        for (auto t : {"A", "B", "C"})
            tabs->addTab(t);
        bar = new VbToolBar(this);
        bar->setObjectName("tbToolBar");
        // The separator takes a position too: Neu is 1, the separator 2 and Hilfe 3. A row for
        // position 3 therefore means Hilfe, although it is only the second real button.
        bar->addButton("Neu", "Neue Auslegung", {});
        bar->addSeparatorButton();
        bar->addButton("Hilfe", "Hilfe", {});
    }
    // Keeps the title as it stands at this moment. If the general pass had already run, it would
    // be "Sample" and not "Muster".
    void beforeTranslation() override
    {
        special->setText("from prologue");
        prologueSawTitle = windowTitle();
    }
    // These pointers do not own anything; the controls belong to the form through their Qt
    // parents.
    QMenu *menu;
    QAction *action;
    QPushButton *plain;
    QLabel *member[2];
    QLabel *special;
    QLabel *untouched;
    VbTabStrip *tabs;
    VbToolBar *bar;
    QString prologueSawTitle;
};
} // namespace

// Runs TranslateForm on the sample form with a fixed set of rows and checks each kind of control
// afterwards.
TEST(TranslateForm, CaptionsTabsAndToolTipsFromTheRowsOfTheForm)
{
    QString askedFor;
    // The middle value of a row is the index in a control array, or the position of a tab or
    // toolbar button counted from 1; -1 is used where there is none. The lblArr rows come in the
    // order 1, 0 on purpose, so matching by row order would swap the two labels.
    setCaptionSource([&](const QString &form) {
        askedFor = form;
        return std::vector<CaptionRow>{
            {"frmSample", -1, "Sample"},   {"mnuFile", -1, "&File"},  {"mnuFileNew", -1, "&New"},
            {"cmdOK", 5, "first row of the name"}, {"cmdOK", -1, "second"},
            {"lblArr", 1, "member 1"},     {"lblArr", 0, "member 0"}, {"tbsPages", 1, "Tab one"},
            {"tbsPages", 3, "Tab three"},  {"tbToolBar", 3, "Help"},  {"lblSpecial", -1, "row wins"},
        };
    });
    SampleForm form;
    TranslateForm(&form);
    // The source refers to the local askedFor, so it is removed before the test can return.
    setCaptionSource(nullptr);
    EXPECT_EQ(askedFor, "frmSample");
    EXPECT_EQ(form.prologueSawTitle, "Muster") << "the prologue runs before the general pass";
    EXPECT_EQ(form.windowTitle(), "Sample");
    EXPECT_EQ(form.menu->title(), "&File");
    EXPECT_EQ(form.action->text(), "&New");
    EXPECT_EQ(form.plain->text(), "first row of the name") << "not in an array: the first row of its name";
    EXPECT_EQ(form.member[0]->text(), "member 0");
    EXPECT_EQ(form.member[1]->text(), "member 1");
    EXPECT_EQ(form.special->text(), "row wins");
    EXPECT_EQ(form.untouched->text(), "keep");
    EXPECT_EQ(form.tabs->tabCaption(1), "Tab one");
    // Position 2 has no row, so the tab keeps its design caption, just as the tool tip of Neu does
    // below.
    EXPECT_EQ(form.tabs->tabCaption(2), "B");
    EXPECT_EQ(form.tabs->tabCaption(3), "Tab three");
    EXPECT_EQ(form.bar->button("Neu")->toolTip(), "Neue Auslegung");
    EXPECT_EQ(form.bar->button("Hilfe")->toolTip(), "Help") << "positions count the separator";
}

// Checks both compiled help files for their pages, the choice of file by language number, and that
// showHelp hands the chosen file to the desktop.
TEST(Help, BothHelpFilesAreCompiledWithAPagePerWindow)
{
    for (const char *name : {"Help_d.chm", "Help_e.chm"}) {
        SCOPED_TRACE(name);
        QFile f(vantrel::test::binDir() + "/" + name);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The page names are searched for in the raw bytes; nothing is unpacked here.
        const QByteArray data = f.readAll();
        EXPECT_TRUE(data.startsWith("ITSF")) << "a compiled HTML help file";
        for (const char *page : {"/index.html", "/main.html", "/design.html", "/options.html", "/unsaved.html",
                                 "/warnings.html", "/drawing.html", "/database.html", "/tools.html", "/update.html",
                                 "/about.html"})
            EXPECT_TRUE(data.contains(page)) << page;
    }
    // Language 1 gets Help_d.chm, and the other numbers tried get Help_e.chm.
    EXPECT_EQ(helpFileName(1), "Help_d.chm");
    for (int language : {0, 2, 3, 8})
        EXPECT_EQ(helpFileName(language), "Help_e.chm");
    ScopedDesktopRecorder desktop;
    setHelpFile(vantrel::test::binDir() + "/Help_e.chm");
    showHelp();
    ASSERT_EQ(desktop->opened.size(), 1u);
    EXPECT_EQ(desktop->opened[0], QUrl::fromLocalFile(vantrel::test::binDir() + "/Help_e.chm"));
}

// A CHM viewer reads the pages and the contents in the code page of the file's language (0x407 and 0x409:
// Windows-1252). Read back from the compiled files with an extractor of our own choosing, the pages are plain
// ASCII that says so, and the contents carry umlauts and dashes as Windows-1252 bytes.
TEST(Help, CompiledPagesAndContentsAreInTheDeclaredCodePage)
{
    const QString extract = QStandardPaths::findExecutable("extract_chmLib");
    // The extractor is an optional tool, so without it the test is skipped and does not fail.
    if (extract.isEmpty())
        GTEST_SKIP() << "extract_chmLib (libchm-bin) not installed (scripts/setup.sh --tests)";
    // "\xdc" and "berblick" are separate literals because a hex escape takes in every hex digit
    // that follows, and "b" and "e" are such digits. In Windows-1252, 0x96 is the dash, 0xdc and
    // 0xc4 are capital umlauts and 0xe4 is a small one.
    struct Case {
        const char *file;
        quint16 language;
        QByteArray contentsBytes; // in Windows-1252
    } cases[] = {
        {"Help_d.chm", 0x407, QByteArray("Vantrel \x96 \xdc" "berblick")},
        {"Help_d.chm", 0x407, QByteArray("Nicht gespeicherte \xc4nderungen")},
        {"Help_d.chm", 0x407, QByteArray("W\xe4lzlagertool")},
        {"Help_e.chm", 0x409, QByteArray("Vantrel \x96 ")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const QString chm = vantrel::test::binDir() + "/" + c.file;
        QFile f(chm);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray header = f.read(0x18);
        ASSERT_EQ(header.size(), 0x18);
        // The language is stored with its low byte first: 07 04 gives 0x07 | 0x04 << 8 = 0x407.
        // The casts to quint8 keep a byte above 0x7f from being extended as a negative char.
        EXPECT_EQ(quint16(quint8(header[0x14]) | quint8(header[0x15]) << 8), c.language) << "LCID of the header";

        const QString out = vantrel::test::makeTempDir();
        // execute() waits for the extractor and gives its exit code, or a negative number if it
        // could not be started or crashed, so 0 means the pages are there to read.
        ASSERT_EQ(QProcess::execute(extract, {chm, out}), 0);
        const QStringList pages = QDir(out).entryList({"*.html"}, QDir::Files);
        // The same eleven pages that the test above looks for by name.
        EXPECT_EQ(pages.size(), 11);
        for (const QString &page : pages) {
            QFile p(out + "/" + page);
            ASSERT_TRUE(p.open(QIODevice::ReadOnly));
            const QByteArray bytes = p.readAll();
            // Without the cast, a signed char of 0x80 or more would be negative and would pass as
            // smaller than 0x80.
            EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](char ch) { return quint8(ch) < 0x80; }))
                << page.toStdString() << " is not plain ASCII";
            EXPECT_TRUE(bytes.contains("charset=windows-1252")) << page.toStdString();
        }
        QFile toc(out + "/toc.hhc");
        ASSERT_TRUE(toc.open(QIODevice::ReadOnly));
        const QByteArray contents = toc.readAll();
        EXPECT_TRUE(contents.contains(c.contentsBytes)) << contents.toStdString();
        // 0xc3 is the first byte of the German umlauts in UTF-8. The capital U umlaut would be c3
        // 9c there, but is the single byte dc in Windows-1252.
        EXPECT_FALSE(contents.contains("\xc3")) << "no UTF-8 sequences";
    }
}

namespace {
// Texts that show their id and argument, so that a test sees which text a message is.
struct ScopedTextIds {
    // The first arg() puts in the id, and the second puts a fresh "%1" in place of "%2". Text 1042
    // thus becomes "text 1042: %1", with a place left for the message's own argument, and finally
    // reads "text 1042: Help_e.chm".
    ScopedTextIds() { previous = setTextLookup([](int id) { return QStringLiteral("text %1: %2").arg(id).arg("%1"); }); }
    ~ScopedTextIds() { setTextLookup(previous); }
    TextLookup previous;
};

// Puts a folder of our own first on PATH, with an xdg-open that exits with the given code (or none).
struct ScopedFakeOpener {
    explicit ScopedFakeOpener(int exitCode, bool present = true)
    {
        folder = vantrel::test::makeTempDir();
        if (present) {
            QFile script(folder + "/xdg-open");
            // EXPECT and not ASSERT, because ASSERT returns from the function in a way that a
            // constructor does not allow.
            EXPECT_TRUE(script.open(QIODevice::WriteOnly));
            // The script writes its first argument to the file "opened" and exits with the wanted
            // code. printf adds no newline, so the file can be compared with the path directly.
            script.write(QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1/opened'\nexit %2\n")
                             .arg(folder).arg(exitCode).toUtf8());
            script.close();
            script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
        // Saved before PATH is changed, for the destructor to put back. When no opener is wanted,
        // PATH becomes the empty folder alone, so an xdg-open installed on the machine is not
        // found either.
        previous = qgetenv("PATH");
        qputenv("PATH", present ? (folder + ":" + QString::fromLocal8Bit(previous)).toLocal8Bit()
                                : folder.toLocal8Bit());
    }
    ~ScopedFakeOpener() { qputenv("PATH", previous); }
    // Empty until the script has run and written its file, which lets the waiting loop use it as a
    // signal.
    QString opened() const
    {
        QFile f(folder + "/opened");
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    QString folder;
    QByteArray previous;
};
} // namespace

// F1 never does nothing: a missing help file, or a desktop without a handler for it, is a message in the
// user's language that says what to install.
TEST(Help, AMissingFileOrNoHandlerIsAMessageInsteadOfNothing)
{
    ScopedTextIds texts;
    const QString chm = vantrel::test::binDir() + "/Help_e.chm";
    {
        // The recorders end with their block. The last part of the test depends on that, because
        // it needs the real desktop service again.
        ScopedMessageBoxRecorder messages;
        ScopedDesktopRecorder desktop;
        // The folder is new and empty, so the file is missing. showHelp has to notice this itself
        // and hand nothing to the desktop.
        setHelpFile(vantrel::test::makeTempDir() + "/Help_e.chm");
        showHelp();
        EXPECT_TRUE(desktop->opened.empty());
        ASSERT_EQ(messages->requests.size(), 1u);
        EXPECT_TRUE(messages->requests[0].prompt.startsWith("text 1041: ")) << messages->requests[0].prompt.toStdString();
    }
    {
        ScopedMessageBoxRecorder messages;
        ScopedDesktopRecorder desktop;
        // The file exists this time, but the desktop reports that opening failed. The message is a
        // different text, 1042, and names the file without its folder.
        desktop->failOpen = true;
        setHelpFile(chm);
        showHelp();
        ASSERT_EQ(messages->requests.size(), 1u);
        EXPECT_EQ(messages->requests[0].prompt, "text 1042: Help_e.chm");
    }
    // The real desktop service, with xdg-open answering as it does: 0 opened, 3 no handler, 4 the handler
    // failed; and no xdg-open at all.
    struct Case {
        int exitCode;
        bool present;
        bool message;
    } cases[] = {{0, true, false}, {3, true, true}, {4, true, true}, {0, false, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "exit " << c.exitCode << (c.present ? "" : ", no xdg-open"));
        // Only messages are recorded here. There is no desktop recorder, so showHelp really starts
        // the xdg-open found on PATH.
        ScopedMessageBoxRecorder messages;
        ScopedFakeOpener opener(c.exitCode, c.present);
        setHelpFile(chm);
        showHelp();
        // The result of the opener may arrive later through the event loop, so the test keeps
        // processing events. A message ends the wait at once. The row without a message ends it
        // when the opener has written its file and more than 1000 ms have passed on this clock,
        // which leaves time for an unwanted message to show up. After 10000 ms the wait ends in
        // any case.
        QElapsedTimer clock;
        clock.start();
        // Until the message, or for a second after the opener has run when none is expected.
        while (clock.elapsed() < 10000 && messages->requests.empty()
               && !(c.present && !c.message && !opener.opened().isEmpty() && clock.elapsed() > 1000))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // Without an xdg-open nothing writes the file, so there is no path to compare.
        if (c.present) {
            EXPECT_EQ(opener.opened(), chm);
        }
        EXPECT_EQ(messages->requests.size(), c.message ? 1u : 0u);
        if (!messages->requests.empty()) {
            EXPECT_EQ(messages->requests[0].prompt, "text 1042: Help_e.chm");
        }
    }
}
