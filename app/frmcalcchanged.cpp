#include "app/frmcalcchanged.h"

#include "core/database.h"
#include "core/dbaccess.h"
#include "core/document.h"
#include "core/formsupport.h"
#include "core/settings.h"
#include "designdb/designdatabase.h"
#include "platform/translateform.h"
#include "platform/twips.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include <utility>

namespace {
int px(const QWidget *w, int twips) { return vantrel::platform::twipsToPixels(w, twips); }

QPushButton *button(QWidget *parent, const char *name, const QString &caption, int left, int top)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(px(parent, left), px(parent, top), px(parent, 3015), px(parent, 495));
    return b;
}
} // namespace

frmCalcChanged::frmCalcChanged(QWidget *parent, FileSaveCommands fileSave)
    : QDialog(parent), m_fileSave(std::move(fileSave))
{
    setObjectName(QStringLiteral("frmCalcChanged"));
    setWindowTitle(QStringLiteral("Vantrel V2.1"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(px(this, 7470), px(this, 2400));
    lblInfo = new QLabel(QStringLiteral("Die Auslegung wurde noch nicht gespeichert oder verändert. Was möchten Sie tun?"),
                         this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    lblInfo->setWordWrap(true);
    lblInfo->setGeometry(px(this, 240), px(this, 120), px(this, 6990), px(this, 600));
    cmdOverwrite = button(this, "cmdOverwrite", QStringLiteral("Speichern unter..."), 600, 780);
    cmdDontSave = button(this, "cmdDontSave", QStringLiteral("Nicht speichern"), 3855, 780);
    cmdSave = button(this, "cmdSave", QStringLiteral("Speichern"), 600, 1395);
    cmdCancel = button(this, "cmdCancel", QStringLiteral("Abbrechen"), 3855, 1395);
    connect(cmdSave, &QPushButton::clicked, this, [this] { save(); });
    connect(cmdOverwrite, &QPushButton::clicked, this, [this] { saveUnderNewName(); });
    connect(cmdDontSave, &QPushButton::clicked, this, [this] {
        is_cancel = false;
        accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Load.
    TranslateForm(this);
    is_cancel = true;
    if (gDoc->GetData(vantrel::DocItem::StorageKind).isEmpty())
        cmdSave->setEnabled(false);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        move(s.x() + (s.width() - width()) / 2, s.y() + (s.height() - height()) / 2);
    }
}

void frmCalcChanged::finishSave()
{
    // The save commands report their own failures; a design that is still changed was not saved.
    is_cancel = gDoc->UserChangedData();
    accept();
}

void frmCalcChanged::save()
{
    if (gDoc->GetData(vantrel::DocItem::StorageKind) == QLatin1String("F")) {
        if (m_fileSave.save)
            m_fileSave.save();
    } else if (!saveToDesignDatabase()) {
        saveUnderNewName();
        return;
    }
    finishSave();
}

void frmCalcChanged::saveUnderNewName()
{
    auto &dbSave = vantrel::forms::subsystemWindows().dbSave;
    if (gDoc->GetData(vantrel::DocItem::StorageKind) == QLatin1String("F") || !dbSave) {
        // Without the design database dialogs a design can still be saved as a file.
        if (m_fileSave.saveAs)
            m_fileSave.saveAs();
    } else {
        dbSave();
    }
    finishSave();
}

bool frmCalcChanged::saveToDesignDatabase()
{
    const QString path = gRegistry.GetSettingString(CRegistryAccess::HKEY_LOCAL_MACHINE, vantrel::kProgramKey,
                                                    QStringLiteral("UserDB"), QString());
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return false;
    CDBAccess db;
    if (!db.Init(path))
        return false;
    std::int32_t id = -1;
    try {
        id = vantrel::designdb::findDesignByName(db, gDoc->GetData(vantrel::DocItem::Auslegung));
    } catch (const std::exception &) {
        return false;
    }
    if (id < 0)
        return false;
    // The one transactional save of the design database: the record is stored whole or not at all, and a
    // design that was not stored stays changed.
    const vantrel::designdb::WriteResult r = vantrel::designdb::saveDesignRecord(db, *gDoc, id);
    if (r.status == vantrel::designdb::WriteResult::NotFound)
        return false;
    vantrel::designdb::reportWriteResult(r);
    return true;
}
