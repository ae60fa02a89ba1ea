/*
 * Builds the options dialog in code, fills it from the globals and the stored settings, and
 * applies what the user picks. The constructor keeps a fixed order: create the controls, attach
 * the handlers, remember the old language and units, then translate and select. From then on
 * languageClick and unitClick write gLanguage and gUnitSystem directly and keep the two English
 * buttons in step with the units. okClick stores the values and refreshes the main window, while
 * reject restores the remembered ones.
 */
#include "app/frmoptions.h"

#include "core/document.h"
#include "core/formsupport.h"
#include "app/helpfile.h"
#include "core/globals.h"
#include "core/numbers.h"
#include "core/settings.h"
#include "core/viewhost.h"
#include "platform/mainwindow.h"
#include "platform/translateform.h"
#include "platform/twips.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

using vantrel::platform::setControlName;
using vantrel::platform::VbOptionButton;

namespace {
int px(const QWidget *w, int twips) { return vantrel::platform::twipsToPixels(w, twips); }

// gLanguage of each language button.
constexpr std::int16_t kLanguageOfButton[9] = {1, 3, 4, 2, 2, 5, 6, 8, 7};

// A small flag beside each language button, drawn as stripes and crosses.
QPixmap flag(int button)
{
    // A new QPixmap holds undefined pixels, so the bands or the field of each case must cover the
    // whole 24 by 16 area.
    QPixmap pm(24, 16);
    QPainter p(&pm);
    auto vertical = [&](QList<QColor> c) {
        for (int i = 0; i < 3; ++i)
            p.fillRect(i * 8, 0, 8, 16, c[i]);
    };
    auto horizontal = [&](QList<QColor> c) {
        // Starts are rounded down, so a stripe is made one pixel taller than 16 / n and the next
        // one paints over the excess. Three colours start at 0, 5 and 10 with height 6, and the
        // last ends exactly at 16.
        const int n = int(c.size());
        for (int i = 0; i < n; ++i)
            p.fillRect(0, i * 16 / n, 24, 16 / n + 1, c[i]);
    };
    auto nordic = [&](QColor field, QColor cross) {
        p.fillRect(pm.rect(), field);
        // The upright covers columns 7 to 10, left of the middle; the bar covers rows 6 to 9,
        // centred in the 16.
        p.fillRect(7, 0, 4, 16, cross);
        p.fillRect(0, 6, 24, 4, cross);
    };
    switch (button) {
    case 0: horizontal({Qt::black, QColor(0xdd, 0, 0), QColor(0xff, 0xce, 0)}); break;
    case 1: vertical({QColor(0, 0x23, 0x95), Qt::white, QColor(0xed, 0x29, 0x39)}); break;
    case 2: vertical({QColor(0, 0x92, 0x46), Qt::white, QColor(0xce, 0x2b, 0x37)}); break;
    case 3: // United Kingdom, simplified
        p.fillRect(pm.rect(), QColor(0x01, 0x21, 0x69));
        p.setPen(QPen(Qt::white, 3));
        p.drawLine(0, 0, 24, 16);
        p.drawLine(0, 16, 24, 0);
        // Order matters from here: the white cross covers the diagonals, and the narrower red one
        // goes on top, leaving a white edge one pixel wide on both sides.
        p.fillRect(9, 0, 6, 16, Qt::white);
        p.fillRect(0, 5, 24, 6, Qt::white);
        p.fillRect(10, 0, 4, 16, QColor(0xc8, 0x10, 0x2e));
        p.fillRect(0, 6, 24, 4, QColor(0xc8, 0x10, 0x2e));
        break;
    case 4: // United States, simplified
        // The seven stripes start at rows 0, 2, 4, 6, 9, 11 and 13. The height of 3 closes the gap
        // that 16 / 7 = 2 would leave at row 8.
        for (int i = 0; i < 7; ++i)
            p.fillRect(0, i * 16 / 7, 24, 16 / 7 + 1, i % 2 ? Qt::white : QColor(0xb2, 0x22, 0x34));
        p.fillRect(0, 0, 11, 8, QColor(0x3c, 0x3b, 0x6e));
        break;
    case 5: nordic(Qt::white, QColor(0, 0x35, 0x80)); break;
    // Yellow is listed twice to get a double band: rows 4 to 11, between red bands of four rows.
    case 6: horizontal({QColor(0xaa, 0x15, 0x1b), QColor(0xf1, 0xbf, 0), QColor(0xf1, 0xbf, 0), QColor(0xaa, 0x15, 0x1b)}); break;
    case 7: horizontal({QColor(0xae, 0x1c, 0x28), Qt::white, QColor(0x21, 0x46, 0x8b)}); break;
    default: nordic(QColor(0, 0x6a, 0xa7), QColor(0xfe, 0xcc, 0)); break;
    }
    return pm;
}

// Takes its rectangle in twips relative to the parent, which also owns the new frame.
QFrame *frame(QWidget *parent, const QRect &twips)
{
    auto *f = new QFrame(parent);
    f->setGeometry(px(parent, twips.x()), px(parent, twips.y()), px(parent, twips.width()), px(parent, twips.height()));
    return f;
}

QLabel *label(QWidget *parent, const char *name, const QString &text, int left, int top, int width)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(px(parent, left), px(parent, top), px(parent, width), px(parent, 255));
    return l;
}

VbOptionButton *option(QWidget *parent, const char *name, const QString &text, int left, int top, int width)
{
    auto *b = new VbOptionButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(px(parent, left), px(parent, top), px(parent, width), px(parent, 255));
    return b;
}
} // namespace

// gDoc must exist before the dialog is used, because the expert and contact handlers write to it
// without a test. The parent may be null.
frmOptions::frmOptions(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmOptions"));
    setWindowTitle(QStringLiteral("Optionen"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(px(this, 6135), px(this, 4920));

    tbsOptions = new vantrel::platform::VbTabStrip(this);
    tbsOptions->setObjectName(QStringLiteral("tbsOptions"));
    tbsOptions->setGeometry(px(this, 120), px(this, 120), px(this, 5895), px(this, 360));
    tbsOptions->setExpanding(false);
    for (const char *caption : {"Sprache", "Einheiten", "Benutzer", "Erweitert"})
        tbsOptions->addTab(QString::fromUtf8(caption));
    auto *page = frame(this, {120, 470, 5895, 3720});
    page->setFrameShape(QFrame::StyledPanel);
    // The page was created after the tab strip and overlaps its lower edge (470 against 120 + 360
    // = 480), so it has to go behind the strip.
    page->lower();
    for (int i = 0; i < 4; ++i) {
        // The four frames are children of the dialog, not of the page, and lie above it because
        // they are created later. All start at the same place; tabClick sorts them out.
        fraOptions[i] = frame(this, {450, 600, 5280, 3465});
        setControlName(fraOptions[i], QStringLiteral("fraOptions"), i);
    }

    // Language: two columns.
    static const char *const captions[9] = {"Deutsch", "Français", "Italiano", "English (SI units)", "English (US units)",
                                            "Suomi", "Español", "Nederlands", "Svenska"};
    static const int column[9] = {0, 0, 0, 0, 0, 1, 1, 1, 1};
    static const int row[9] = {0, 1, 2, 3, 4, 3, 0, 1, 2};
    for (int i = 0; i < 9; ++i) {
        // Button 8, for example, has column 1 and row 2, so its flag sits at left 2900 and top 240
        // + 2 * 480 = 1200.
        const int left = column[i] ? 2900 : 120;
        const int top = 240 + row[i] * 480;
        imgLanguage[i] = new QLabel(fraOptions[0]);
        setControlName(imgLanguage[i], QStringLiteral("imgLanguage"), i);
        imgLanguage[i]->setPixmap(flag(i));
        // The position scales with the resolution, but the size stays in pixels because the flag
        // pixmap is always 24 by 16.
        imgLanguage[i]->setGeometry(px(this, left), px(this, top), 24, 16);
        VbOptionButton *b = optLanguage.add(QStringLiteral("optLanguage"), i, QString::fromUtf8(captions[i]), fraOptions[0]);
        b->setGeometry(px(this, left + 480), px(this, top - 30), px(this, 2200), px(this, 300));
    }
    optLanguage[5]->setEnabled(false); // no Finnish texts are offered
    // This default comes before the handlers are attached, so it cannot change gLanguage.
    optLanguage[3]->setValue(true);

    // Units.
    for (int i = 0; i < 2; ++i) {
        VbOptionButton *b = optUnit.add(QStringLiteral("optUnit"), i,
                                        i == 0 ? QStringLiteral("SI Einheiten (N, kg, etc.)")
                                               : QStringLiteral("Amerikanische Einheiten (lb, in, etc.)"),
                                        fraOptions[1]);
        b->setGeometry(px(this, 240), px(this, 360 + i * 480), px(this, 4800), px(this, 300));
    }
    optUnit[0]->setValue(true);

    // User.
    lblUser = label(fraOptions[2], "lblUser", QStringLiteral("Benutzername:"), 240, 420, 1500);
    txtUser = new vantrel::platform::VbTextBox(fraOptions[2]);
    txtUser->setObjectName(QStringLiteral("txtUser"));
    txtUser->setGeometry(px(this, 1800), px(this, 360), px(this, 2000), px(this, 315));
    // The limit applies to the box; okClick takes the text over as it stands.
    txtUser->setMaxLength(8);
    lblUserOpt = label(fraOptions[2], "lblUserOpt", QStringLiteral("(optional, erscheint auf der Zeichnung)"), 240, 840, 4800);

    // Advanced: two frames, so that each pair of buttons excludes only its partner.
    QFont underlined = font();
    underlined.setUnderline(true);
    QFrame *fraExpert = frame(fraOptions[3], {120, 120, 5000, 1400});
    lblExpertentool = label(fraExpert, "lblExpertentool", QStringLiteral("Expertentool"), 120, 120, 3000);
    lblExpertentool->setFont(underlined);
    optExpert1 = option(fraExpert, "optExpert1", QStringLiteral("aktiviert"), 360, 480, 3000);
    optExpert2 = option(fraExpert, "optExpert2", QStringLiteral("deaktiviert"), 360, 840, 3000);
    QFrame *fraKontakt = frame(fraOptions[3], {120, 1700, 5000, 1400});
    lblKontakt = label(fraKontakt, "lblKontakt", QStringLiteral("Kontaktfenster"), 120, 120, 3000);
    lblKontakt->setFont(underlined);
    optKontakt1 = option(fraKontakt, "optKontakt1", QStringLiteral("aktiviert"), 360, 480, 3000);
    OptKontakt2 = option(fraKontakt, "OptKontakt2", QStringLiteral("deaktiviert"), 360, 840, 3000);

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(px(this, 3120), px(this, 4320), px(this, 1335), px(this, 375));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(px(this, 4680), px(this, 4320), px(this, 1335), px(this, 375));

    // Handlers.
    tbsOptions->onClick([this] { tabClick(); });
    optLanguage.onClick([this](int i) { languageClick(i); });
    optUnit.onClick([this](int i) { unitClick(i); });
    optExpert1->onClick([] { gDoc->PutData(vantrel::DocItem::Expertentool, QStringLiteral("ja"), false); });
    optExpert2->onClick([] { gDoc->PutData(vantrel::DocItem::Expertentool, QStringLiteral("nein"), false); });
    // The numbers run against intuition: 0 means the contact window is on, 1 means it is off. The
    // load step below reads the stored setting the same way.
    optKontakt1->onClick([] { gDoc->PutData(vantrel::DocItem::Kontaktfenster, FormatNumber(0), false); });
    OptKontakt2->onClick([] { gDoc->PutData(vantrel::DocItem::Kontaktfenster, FormatNumber(1), false); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { okClick(); });
    connect(cmdCancel, &QPushButton::clicked, this, &frmOptions::reject);

    // Load.
    mOldLanguage = gLanguage;
    mOldUnitSystem = gUnitSystem;
    TranslateForm(this);
    tabClick();
    switch (gLanguage) {
    case 1: optLanguage[0]->setValue(true); break;
    // Language 2 has two buttons, so the unit system decides: units 2 select button 4, anything
    // else button 3.
    case 2: optLanguage[gUnitSystem == 2 ? 4 : 3]->setValue(true); break;
    case 3: optLanguage[1]->setValue(true); break;
    case 4: optLanguage[2]->setValue(true); break;
    // The button is disabled for the user, but a language of 5 that is already set is still shown.
    case 5: optLanguage[5]->setValue(true); break;
    case 6: optLanguage[6]->setValue(true); break;
    case 7: optLanguage[8]->setValue(true); break;
    case 8: optLanguage[7]->setValue(true); break;
    default: break;
    }
    if (gUnitSystem == 1)
        optUnit[0]->setValue(true);
    else if (gUnitSystem == 2)
        optUnit[1]->setValue(true);
    // A missing setting yields 0, and any value other than 1 selects "aktiviert".
    const std::int32_t contact = gRegistry.GetSettingLong(CRegistryAccess::HKEY_LOCAL_MACHINE, vantrel::kProgramKey,
                                                          QStringLiteral("Kontaktfenster"), 0);
    (contact == 1 ? OptKontakt2 : optKontakt1)->setValue(true);
    txtUser->setText(gUserName);

    // Centres on the parent's outer frame: a parent at x = 100 and 1000 wide puts a dialog 400
    // wide at 100 + 300 = 400. Without a parent the position is left to the window system.
    if (parent) {
        const QRect o = parent->frameGeometry();
        move(o.x() + (o.width() - width()) / 2, o.y() + (o.height() - height()) / 2);
    }
}

// Call this before running the dialog. The disabled button is itself the flag that reject tests,
// so enabling it again would also lift the lock.
void frmOptions::SelectionObligation() { cmdCancel->setEnabled(false); }

// Shows the selected page by position instead of visibility. Tabs count from 1 and frames from 0,
// so tab 2 belongs to fraOptions[1].
void frmOptions::tabClick()
{
    for (int i = 1; i <= tbsOptions->tabCount(); ++i) {
        QFrame *f = fraOptions[i - 1];
        const bool selected = i == tbsOptions->selectedTab();
        // Unselected frames go far off to the left. They are disabled as well, so the Tab key
        // cannot reach controls nobody can see.
        f->move(selected ? px(this, 450) : px(this, -20000), f->y());
        f->setEnabled(selected);
    }
}

// The two English buttons also stand for a unit system and select it; the other languages leave
// the units as they are.
void frmOptions::languageClick(int index)
{
    if (index == 3)
        optUnit[0]->setValue(true);
    else if (index == 4)
        optUnit[1]->setValue(true);
    // Buttons 3 and 4 both give language 2, and button 8 gives 7, so the button index must not be
    // used as the language number.
    gLanguage = kLanguageOfButton[index];
    TranslateForm(this);
}

// The counterpart of languageClick: a change of units swaps one English button for the other. With
// button 3 chosen, index 1 selects button 4 and sets gUnitSystem to 2.
void frmOptions::unitClick(int index)
{
    // The value() tests confine this to English; with Deutsch chosen, changing the units does not
    // touch the language.
    if (index == 0 && optLanguage[4]->value())
        optLanguage[3]->setValue(true);
    else if (index == 1 && optLanguage[3]->value())
        optLanguage[4]->setValue(true);
    gUnitSystem = index == 0 ? 1 : 2;
}

// Saves first, then translates the main window and sets the help file, both of which need the
// final gLanguage, and rebuilds the view last.
void frmOptions::okClick()
{
    const auto hive = CRegistryAccess::HKEY_LOCAL_MACHINE;
    const QString &key = vantrel::kProgramKey;
    gRegistry.SaveSettingLong(hive, key, QStringLiteral("Language"), gLanguage);
    gRegistry.SaveSettingLong(hive, key, QStringLiteral("Unit"), gUnitSystem);
    // The document holds this item as text, so it is parsed back into the number that the contact
    // handlers formatted.
    gRegistry.SaveSettingLong(hive, key, QStringLiteral("Kontaktfenster"),
                              vantrel::toLong(ParseNumber(gDoc->GetData(vantrel::DocItem::Kontaktfenster))));
    gUserName = txtUser->text();
    gRegistry.SaveSettingString(hive, key, QStringLiteral("user"), gUserName);
    vantrel::platform::IMainWindow *main = vantrel::platform::mainWindow();
    if (main)
        TranslateForm(main->ownerWindow());
    vantrel::forms::setHelpFileForLanguage();
    // Closes the dialog before the view is rebuilt. The object is still alive here, so
    // mOldUnitSystem can be read below.
    accept();
    // The design window comes back new, in the chosen language and units, on the page it showed.
    if (main) {
        // ChangeLanguage runs only if the units are unchanged; InitView follows in both cases. A
        // missing view host or view just skips the call.
        if (gUnitSystem == mOldUnitSystem) {
            vantrel::IViewHost *host = vantrel::viewHost();
            if (CView *view = host ? host->theView() : nullptr)
                view->ChangeLanguage();
        }
        main->InitView();
    }
}

void frmOptions::reject()
{
    // Cancel, Esc and the close box alike; on the first run none of them may leave the dialog.
    if (!cmdCancel->isEnabled())
        return;
    // Both globals were changed while the user clicked, so they go back before the dialog closes.
    // The main window needs no undoing, as only okClick translates it.
    gUnitSystem = mOldUnitSystem;
    gLanguage = mOldLanguage;
    QDialog::reject();
}
