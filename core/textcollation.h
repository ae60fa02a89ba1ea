#pragma once
// The text compare of the database layer, as a collation for SQLite: Jet compares texts without regard to case,
// for every letter (Ä equals ä). SQLite's own NOCASE folds ASCII only, so every connection of the program
// replaces it by this one; the catalogue builder builds its indexes with it, so that they are in the order
// the program searches them. The files still name the standard NOCASE, so the sqlite3 tool reads them as
// they are.
#include <QString>
#include <QtGlobal>

namespace vantrel::dao {

inline int foldingCompare(void *, int len1, const void *a, int len2, const void *b)
{
    const auto *p1 = static_cast<const unsigned char *>(a);
    const auto *p2 = static_cast<const unsigned char *>(b);
    // Most texts are plain ASCII: compare them without converting.
    bool ascii = true;
    for (int i = 0; i < len1 && ascii; ++i)
        ascii = p1[i] < 0x80;
    for (int i = 0; i < len2 && ascii; ++i)
        ascii = p2[i] < 0x80;
    if (ascii) {
        const int n = qMin(len1, len2);
        for (int i = 0; i < n; ++i) {
            const int c1 = p1[i] >= 'A' && p1[i] <= 'Z' ? p1[i] + 32 : p1[i];
            const int c2 = p2[i] >= 'A' && p2[i] <= 'Z' ? p2[i] + 32 : p2[i];
            if (c1 != c2)
                return c1 < c2 ? -1 : 1;
        }
        return len1 == len2 ? 0 : (len1 < len2 ? -1 : 1);
    }
    const QString s1 = QString::fromUtf8(static_cast<const char *>(a), len1);
    const QString s2 = QString::fromUtf8(static_cast<const char *>(b), len2);
    const int c = s1.compare(s2, Qt::CaseInsensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

} // namespace vantrel::dao
