/*
 * Reads texts and captions from the catalogue, always fetching the language's column together with
 * En, so that TranslatedText can show the English text in angle brackets where the translation is
 * empty. Both queries take their column name from columnOrEnglish, so only a name of the fixed
 * list gets into the SQL text. The two functions at the end need no catalogue: they map a sensor
 * type to a text number.
 */
#include "core/translation.h"

#include "core/dbaccess.h"

using namespace vantrel::dao;

QString LanguageColumn(int language)
{
    static const char *const columns[] = {"De", "En", "Fr", "It", "Fi", "Es", "Sv", "Ne"};
    if (language < 1 || language > 8)
        return QString();
    return QString::fromLatin1(columns[language - 1]);
}

QString TranslatedText(const QString &text, const QString &english)
{
    if (!text.isEmpty())
        return text;
    return u'<' + english + u'>';
}

namespace {

// The column to read; a language id without a column of its own reads English rather than failing.
QString columnOrEnglish(int language)
{
    const QString c = LanguageColumn(language);
    return c.isEmpty() ? QStringLiteral("En") : c;
}

// A NULL cell becomes the empty text, which TranslatedText then treats as a missing translation.
QString textOf(const QVariant &v) { return v.isValid() && !v.isNull() ? v.toString() : QString(); }

} // namespace

std::optional<QString> CatalogueText(CDBAccess &db, int id, int language)
{
    const QString column = columnOrEnglish(language);
    // A column name can't be bound as a parameter, so it is inserted; the id is bound. For
    // English, En is simply selected twice.
    auto rs = db.GetRecordset(QStringLiteral("SELECT %1, En FROM Texte WHERE ID = ?").arg(column), {id});
    if (!rs || rs->RecordCount() == 0)
        return std::nullopt;
    return TranslatedText(textOf(rs->Value(0)), textOf(rs->Value(1)));
}

const CaptionEntry *FormCaptions::find(const QString &control, int index) const
{
    // With index -1 the first entry of that name wins, whatever its own index.
    for (const CaptionEntry &e : entries)
        if (e.control.compare(control, Qt::CaseInsensitive) == 0 && (index == -1 || e.index == index))
            return &e;
    return nullptr;
}

FormCaptions LoadFormCaptions(CDBAccess &db, const QString &formName, int language)
{
    FormCaptions captions;
    captions.form = formName;
    const QString column = columnOrEnglish(language);
    // Index is an SQL keyword, hence the quotes.
    auto rs = db.GetRecordset(QStringLiteral("SELECT Control, \"Index\", %1, En FROM Captions WHERE Form = ?").arg(column),
                              {formName});
    if (!rs)
        return captions;
    for (int i = 0; i < rs->RecordCount(); ++i, rs->MoveNext()) {
        CaptionEntry e;
        e.control = textOf(rs->Value(0));
        const QVariant index = rs->Value(1);
        // A NULL index becomes -1, so such a row is found by name alone, never by a tab or array
        // position.
        e.index = index.isValid() && !index.isNull() ? index.toInt() : -1;
        e.text = TranslatedText(textOf(rs->Value(2)), textOf(rs->Value(3)));
        captions.entries << e;
    }
    return captions;
}

int SpecialOptionCaptionTextId(int sensorType)
{
    return sensorType == 1 || sensorType == 8 || sensorType == 12 ? 111 : 110;
}

int DiameterLabelTextId(int sensorType)
{
    if (sensorType == 2 || sensorType == 3)
        return 201;
    if (sensorType == 1 || sensorType == 15 || sensorType == 20)
        return 202;
    return 0;
}
