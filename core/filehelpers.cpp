/*
 * Plain text and list helpers that keep no state of their own; the one-argument date form reads
 * the program's unit system and passes it to the other.
 */
#include "core/filehelpers.h"

#include "core/globals.h"

#include <algorithm>
#include <utility>

QString FileBaseName(const QString &path)
{
    const qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    // Without a separator both searches give -1, so the whole path counts as the name.
    const QString name = path.mid(slash + 1);
    if (name.size() < 4)
        return QString();
    return name.left(name.size() - 4);
}

QString FormatIsoDate(const QString &isoDate) { return FormatIsoDate(isoDate, gUnitSystem); }

QString FormatIsoDate(const QString &isoDate, int unitSystem)
{
    const QString year = isoDate.mid(0, 4);
    const QString month = isoDate.mid(5, 2);
    const QString day = isoDate.mid(8, 2);
    if (unitSystem == 2)
        return month + QLatin1Char('/') + day + QLatin1Char('/') + year;
    return day + QLatin1Char('.') + month + QLatin1Char('.') + year;
}

namespace {
template <typename Container>
void bubbleSort(Container &values)
{
    if (values.size() < 2)
        return;
    bool swapped = true;
    while (swapped) {
        swapped = false;
        for (qsizetype i = 0; i + 1 < qsizetype(values.size()); ++i) {
            // The comparison must stay strict: with equal values swapped as well, a pass would
            // always report a swap and the loop would never end.
            if (values[i] > values[i + 1]) {
                std::swap(values[i], values[i + 1]);
                swapped = true;
            }
        }
    }
}
} // namespace

void SortLongs(std::vector<std::int32_t> &values) { bubbleSort(values); }
void SortLongs(QList<std::int32_t> &values) { bubbleSort(values); }

QString WithTrailingBackslash(const QString &folder)
{
    if (folder.endsWith(QLatin1Char('\\')) || folder.endsWith(QLatin1Char('/')))
        return folder;
    if (folder.contains(QLatin1Char('/')))
        return folder + QLatin1Char('/');
    return folder + QLatin1Char('\\');
}

QString StripQuotes(const QString &text)
{
    QString result = text;
    if (result.startsWith(QLatin1Char('"')))
        result.remove(0, 1);
    // Tested on what is left, so a text that is a single quote is already empty here and loses
    // nothing more.
    if (result.endsWith(QLatin1Char('"')))
        result.chop(1);
    return result;
}
