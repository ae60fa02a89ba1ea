// The document's design-table records (SaveDB, LoadDB) and its V1 conversion (LoadDB_V1, PutV1Value,
// CheckV1Selection), which hand the items to core/v1conversion.
#include "core/dbaccess.h"
#include "core/document.h"
#include "core/msgbox.h"
#include "core/texts.h"
#include "core/v1conversion.h"

using vantrel::dao::Recordset;

namespace {

// The document's items as the V1 conversion sees them: every write goes through PutData without push.
class DocItems : public vantrel::v1::ItemAccess {
public:
    DocItems(CDoc &doc, void (CDoc::*put)(std::int32_t, const QString &, bool)) : m_doc(doc), m_put(put) {}
    QString get(int id) const override { return m_doc.GetData(id); }
    void put(int id, const QString &value) override { (m_doc.*m_put)(id, value, false); }

private:
    CDoc &m_doc;
    void (CDoc::*m_put)(std::int32_t, const QString &, bool);
};

void SetRecordField(Recordset &rs, const QString &column, const QString &text) { rs.SetValue(column, text); }

} // namespace

// Writes the items into the record the caller opened with AddNew or Edit. Datum is the day of saving.
// When a column can't be set (a text longer than its column, a column missing), text 512 is shown and the
// pending addition or edit is cancelled, so the caller's Update stores no half-written record (it fails
// with "Update without AddNew or Edit"); rs.EditMode() is dbEditNone afterwards and the document stays
// changed.
void CDoc::SaveDB(Recordset &rs)
{
    try {
        SetRecordField(rs, QStringLiteral("Datum"), vantrel::todayIso());
        // The design table's columns are named by the items' keys in the design file.
        for (const vantrel::ItemKey &c : vantrel::designItemKeys()) {
            const QString value = GetData(c.id);
            // An empty item is stored as the empty text, never as Null.
            SetRecordField(rs, QLatin1String(c.key), value.isNull() ? QString(QLatin1String("")) : value);
        }
    } catch (const std::exception &) {
        if (rs.EditMode() != vantrel::dao::dbEditNone)
            rs.CancelUpdate();
        MsgBox(GetText(512), vbOKOnly);
        return;
    }
    Reset_UserChangedData();
}

void CDoc::LoadDB(Recordset &rs)
{
    const auto &fields = rs.Fields();
    for (int i = 0; i < fields.size(); ++i) {
        const QVariant v = rs.Value(i);
        if (!v.isValid() || v.isNull())
            continue;
        PutKeyValue(fields[i].Name, vantrel::dao::valueToText(v));
    }
    UpdateView(0);
    Reset_UserChangedData();
}

bool CDoc::LoadDB_V1(Recordset &rs)
{
    const auto &fields = rs.Fields();
    for (int i = 0; i < fields.size(); ++i) {
        const QVariant v = rs.Value(i);
        if (!v.isValid() || v.isNull())
            continue;
        PutV1Value(fields[i].Name, vantrel::dao::valueToText(v));
    }
    return CheckV1Selection();
}

void CDoc::PutV1Value(const QString &key, const QString &value)
{
    DocItems items(*this, &CDoc::PutData);
    vantrel::v1::PutV1Value(items, key, value);
}

bool CDoc::CheckV1Selection()
{
    DocItems items(*this, &CDoc::PutData);
    return vantrel::v1::CheckV1Selection(items, gDB);
}
