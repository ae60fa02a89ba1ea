/*
 * Builds the three small dialogs in code, from measures in twips, and centres each one at the end
 * of its constructor. The splash and about windows format the same program version in different
 * ways. The about box is translated as a form, while the contact window fetches three texts by
 * number. One guarded pointer holds the contact window; showModal creates it on demand, and its
 * buttons merely hide it.
 */
#include "app/smallwindows.h"

#include "core/appinfo.h"
#include "core/formsupport.h"
#include "core/numbers.h"
#include "core/texts.h"
#include "platform/fonts.h"
#include "platform/logo.h"
#include "platform/mainwindow.h"
#include "platform/shell.h"
#include "platform/translateform.h"
#include "platform/twips.h"
#include "platform/vbwidgets.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

using vantrel::platform::formFont;

namespace {
int px(const QWidget *w, int twips) { return vantrel::platform::twipsToPixels(w, twips); }

// Uses the width and height as they are now, so the window needs its final size before the call.
// Without a screen the window stays where it is.
void centreOnScreen(QWidget *w)
{
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        w->move(s.x() + (s.width() - w->width()) / 2, s.y() + (s.height() - w->height()) / 2);
    }
}

// Centres on the owner's outer frame, title bar included, and falls back to the screen if there is
// no owner.
void centreOnOwner(QWidget *w)
{
    if (QWidget *owner = w->parentWidget()) {
        const QRect o = owner->frameGeometry();
        w->move(o.x() + (o.width() - w->width()) / 2, o.y() + (o.height() - w->height()) / 2);
    } else {
        centreOnScreen(w);
    }
}

// The rectangle is in twips relative to the parent. Word wrap is on, so a long text breaks within
// the given width, but the height does not grow with it.
QLabel *label(QWidget *parent, const char *name, const QString &text, const QRect &twips, const QFont &font,
              Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(px(parent, twips.x()), px(parent, twips.y()), px(parent, twips.width()), px(parent, twips.height()));
    l->setFont(font);
    l->setAlignment(align);
    l->setWordWrap(true);
    return l;
}

const QString kPublisher = QStringLiteral("VKQ AG");
const QString kAddress = QStringLiteral("Industriestrasse 12, 8000 Zürich, Switzerland");
// The splash window shows major and minor version only ("2.1").
QString splashVersionText()
{
    const vantrel::ProgramVersion v = vantrel::programVersion();
    // The minor number is not padded here: 2 and 1 give "2.1", whereas the about box writes the
    // minor number as "01".
    return QStringLiteral("%1.%2").arg(v.major).arg(v.minor);
}

} // namespace

// Has no parent and no button, so whoever creates it must also take it down.
frmSplash::frmSplash() : QDialog(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setFixedSize(px(this, 7455), px(this, 4710));
    auto *fraMainFrame = new QFrame(this);
    fraMainFrame->setObjectName(QStringLiteral("fraMainFrame"));
    fraMainFrame->setFrameShape(QFrame::Box);
    // rect() already has the final size because setFixedSize came first; the frame would not fill
    // the window otherwise.
    fraMainFrame->setGeometry(rect());
    picLogo = new QLabel(fraMainFrame);
    picLogo->setObjectName(QStringLiteral("picLogo"));
    picLogo->setPixmap(vantrel::platform::vantrelLogo());
    // The position is in twips, but the size is in pixels and does not scale with the resolution.
    picLogo->setGeometry(px(this, 300), px(this, 300), 194, 55);
    label(fraMainFrame, "lblProductName", QStringLiteral("Vantrel"), {300, 1500, 6800, 900},
          formFont(QStringLiteral("Arial"), 29.25, true));
    label(fraMainFrame, "lblProductLine", QStringLiteral("Web-tension measuring points"), {300, 2400, 6800, 400},
          formFont(QStringLiteral("Arial"), 12));
    lblPlatform = label(fraMainFrame, "lblPlatform", QStringLiteral("for Windows"), {3500, 2900, 3600, 400},
                        formFont(QStringLiteral("MS Sans Serif"), 13.5, true), Qt::AlignRight | Qt::AlignTop);
    lblVersion = label(fraMainFrame, "lblVersion", splashVersionText(), {3500, 3300, 3600, 400},
                       formFont(QStringLiteral("MS Sans Serif"), 12, true), Qt::AlignRight | Qt::AlignTop);
    label(fraMainFrame, "lblCompany", kPublisher + QStringLiteral("\n") + kAddress, {300, 3900, 6800, 600},
          formFont());
    centreOnScreen(this);
}

// Translation has to come before the version is filled in, and centring comes last.
frmAbout::frmAbout(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("Info"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(px(this, 8685), px(this, 3720));
    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setPixmap(vantrel::platform::vantrelLogo());
    Picture1->setGeometry(px(this, 240), px(this, 240), 194, 55);
    label(this, "lblTitle", QStringLiteral("Vantrel"), {3600, 240, 4800, 500}, formFont(QStringLiteral("Arial"), 18, true));
    lblVersion = label(this, "lblVersion", QStringLiteral("Version:"), {3600, 780, 4800, 300}, formFont());
    // Two lines at one height, white under grey: an engraved separator.
    for (int i = 0; i < 2; ++i) {
        auto *line = new QFrame(this);
        line->setObjectName(QStringLiteral("Line1"));
        vantrel::platform::setControlName(line, QStringLiteral("Line1"), i);
        // Grey takes one row and white the two rows below it. If 1320 twips come to 88 pixels,
        // grey is row 88 and white rows 89 and 90.
        line->setGeometry(px(this, 240), px(this, 1320) + (i == 0 ? 1 : 0), width() - 2 * px(this, 240), i == 0 ? 2 : 1);
        line->setStyleSheet(i == 0 ? QStringLiteral("background: white") : QStringLiteral("background: #808080"));
    }
    label(this, "lblDescription", QStringLiteral("Auslegung von Materialzug-Messstellen mit Kraftaufnehmern."),
          {240, 1500, 8200, 400}, formFont());
    label(this, "lblPublisher", kPublisher + QStringLiteral("\n") + kAddress, {240, 2000, 6000, 800}, formFont());
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(px(this, 7080), px(this, 3000), px(this, 1335), px(this, 375));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept); // Esc rejects, which closes it too

    // Load.
    TranslateForm(this);
    const vantrel::ProgramVersion v = vantrel::programVersion();
    // Appends to the caption that TranslateForm has just set, so the word before the number is in
    // the chosen language; translating afterwards could overwrite the number. The minor number is
    // padded to two digits, so 1 becomes "01".
    lblVersion->setText(lblVersion->text() + QStringLiteral(" ") + FormatNumber(float(v.major)) + QStringLiteral(".")
                        + QStringLiteral("%1").arg(v.minor, 2, 10, QLatin1Char('0')) + QStringLiteral(" (Revision ")
                        + FormatNumber(float(v.revision)) + QStringLiteral(")"));
    centreOnOwner(this);
}

namespace {
// Holds the single contact window for showModal and loaded. The QPointer turns null by itself when
// the main window deletes its child, so no stale pointer remains. The static is created at the
// first call.
QPointer<frmKontakt> &contactWindow()
{
    static QPointer<frmKontakt> window;
    return window;
}
} // namespace

// Private, so that showModal stays the only way to create the window. The labels start empty and
// get their texts at the end.
frmKontakt::frmKontakt(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmKontakt"));
    setWindowTitle(QStringLiteral("Kontakt"));
    setFixedSize(px(this, 5790), px(this, 2970));
    const QFont f = formFont(QStringLiteral("MS Sans Serif"), 9.75);
    lblkontakt = label(this, "lblkontakt", QString(), {120, 120, 5550, 1000}, f);
    lblZeichnungen = label(this, "lblZeichnungen", QString(), {120, 1200, 5550, 1000}, f);
    Command1 = new QPushButton(QStringLiteral("VKQ Online"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(px(this, 120), px(this, 2400), px(this, 1695), px(this, 375));
    btnok = new QPushButton(QStringLiteral("OK"), this);
    btnok->setObjectName(QStringLiteral("btnok"));
    btnok->setGeometry(px(this, 3975), px(this, 2400), px(this, 1695), px(this, 375));
    btnok->setDefault(true);
    // Hiding a dialog also ends its exec(), so showModal returns while the window stays loaded for
    // the next time.
    connect(btnok, &QPushButton::clicked, this, &QDialog::hide);
    connect(Command1, &QPushButton::clicked, this, [this] {
        // Opens the web site first and then hides the window, which ends the modal state just as
        // OK does.
        OpenDocument(vantrel::forms::webSiteUrl());
        hide();
    });
    // Load: three texts by number; the window is not translated otherwise.
    setWindowTitle(GetText(907));
    lblkontakt->setText(GetText(906));
    lblZeichnungen->setText(GetText(909));
    centreOnScreen(this);
}

// Creates the window at the first call, or again after the old one was deleted, and blocks until
// it is hidden. Centring belongs to the constructor and is not repeated at later showings.
void frmKontakt::showModal()
{
    if (!contactWindow())
        contactWindow() = new frmKontakt(vantrel::platform::mainWindowWidget()); // goes with the main window
    contactWindow()->exec();
}

// Null before the first showing and again once the window has been deleted, so callers must test
// the result.
frmKontakt *frmKontakt::loaded() { return contactWindow(); }
