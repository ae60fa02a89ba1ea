/*
 * Builds a small fixed-size dialog that shows the warning text of the current document in a
 * disabled text box, with one button to close it. The constructor does the whole job: sizes are
 * given in twips and converted to pixels, the form is translated, and the text is read once, so an
 * open dialog does not follow later changes.
 */
#include "designview/forms/frmwarnings.h"

#include "core/document.h"
#include "platform/fonts.h"
#include "platform/translateform.h"
#include "platform/twips.h"

#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

namespace {
int px(const QWidget *w, int twips) { return vantrel::platform::twipsToPixels(w, twips); }
}

frmWarnings::frmWarnings(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmWarnings"));
    setWindowTitle(QStringLiteral("Warnungen"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(px(this, 5985), px(this, 3645));
    txtWarnings = new QPlainTextEdit(this);
    txtWarnings->setObjectName(QStringLiteral("txtWarnings"));
    txtWarnings->setGeometry(px(this, 120), px(this, 120), px(this, 5775), px(this, 3015));
    txtWarnings->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtWarnings->setFont(vantrel::platform::formFont(QStringLiteral("MS Sans Serif"), 9.75));
    // Only shows: disabled, but written in the normal text colour so that it stays readable.
    QPalette pal = txtWarnings->palette();
    pal.setColor(QPalette::Disabled, QPalette::Text, pal.color(QPalette::Active, QPalette::WindowText));
    txtWarnings->setPalette(pal);
    txtWarnings->setEnabled(false);
    cmdClose = new QPushButton(QStringLiteral("Schliessen"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setGeometry(px(this, 4200), px(this, 3240), px(this, 1695), px(this, 375));
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);

    // Load.
    TranslateForm(this);
    // The screen's own origin is added because it need not be 0. A dialog 400 pixels wide on a
    // screen 1920 wide that starts at 0 goes to x = 760.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        move(s.x() + (s.width() - width()) / 2, s.y() + (s.height() - height()) / 2);
    }
    // Without a document or its warnings object the box stays empty.
    QString text = gDoc && gDoc->warnings ? gDoc->warnings->GetWarningText() : QString();
    txtWarnings->setPlainText(text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}
