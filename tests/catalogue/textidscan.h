#pragma once
// Finds the language text ids that the program's sources ask for with GetText(...).
//
// The argument of each call is read from the source text (comments and string contents blanked first):
//  - a whole number: that id;
//  - a name: a constant of the same file (enum member `name = <number>`, const or constexpr number);
//  - anything else (an id computed at run time): must be listed in computedIds() with the ids it can take,
//    keyed by the file and the argument as written. A call that fits none of these is reported, so a new
//    form of call cannot slip past the check unseen.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <map>
#include <set>
#include <vector>

namespace vantrel::test::textscan {

// The folders whose code asks for texts.
inline const QStringList &scannedFolders()
{
    static const QStringList folders{"core", "designview", "designdb", "tools", "update",
                                     "drawing", "forcediagram", "forceinput", "platform"};
    return folders;
}

// Ids computed at run time. `values` are whole numbers or names of constants of the same file.
struct ComputedIds {
    const char *file;       // relative to the source root
    const char *expression; // the argument, blanks removed
    std::vector<QString> values;
};

inline const std::vector<ComputedIds> &computedIds()
{
    static const std::vector<ComputedIds> table{
        // The warning texts: 600 + warning number, for the warnings 1 to 16 that the document keeps.
        {"core/warnings.cpp", "600+id",
         {"601", "602", "603", "604", "605", "606", "607", "608", "609", "610", "611", "612", "613", "614", "615",
          "616"}},
        // The range hint of the "no sensor fits" message: 507, 526 or 527 by family.
        {"designview/proposals.cpp", "hint", {"507", "526", "527"}},
        // Caption of the second special-option box: 111 for the families 1, 8, 12, otherwise 110.
        {"designview/sensorchoice.cpp", "optionBox2TextId(t)", {"110", "111"}},
        // The update window's message of a local storage failure, shown with the system's reason
        // (withReason).
        {"update/forms/frmdownload.cpp", "text", {"kLocalFileFailed"}},
    };
    return table;
}

struct Use {
    QString file; // relative to the source root
    int line = 0;
    QString expression; // blanks removed
};

struct ScanResult {
    std::map<int, std::vector<Use>> ids; // id -> where it is asked for
    QStringList faults;                  // calls the scanner cannot resolve, stale table rows
};

// The text with comments and the contents of string and character literals replaced by blanks; line
// breaks are kept so that positions still give the right line.
inline QString blankCommentsAndStrings(const QString &src)
{
    QString out = src;
    const qsizetype n = src.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = src[i];
        const QChar next = i + 1 < n ? src[i + 1] : QChar();
        if (c == '/' && next == '/') {
            while (i < n && src[i] != '\n')
                out[i++] = ' ';
            --i;
        } else if (c == '/' && next == '*') {
            out[i] = out[i + 1] = ' ';
            i += 2;
            while (i < n && !(src[i] == '*' && i + 1 < n && src[i + 1] == '/')) {
                if (src[i] != '\n')
                    out[i] = ' ';
                ++i;
            }
            if (i < n)
                out[i] = out[i + 1] = ' ', ++i;
        } else if (c == '"' || c == '\'') {
            // A raw string R"(...)" keeps its delimiters simple in our code; treat it like a plain one
            // unless it holds a quote.
            if (c == '"' && i > 0 && src[i - 1] == 'R' && next == '(') {
                const qsizetype end = src.indexOf(QStringLiteral(")\""), i);
                for (qsizetype k = i + 1; k < (end < 0 ? n : end); ++k)
                    if (src[k] != '\n')
                        out[k] = ' ';
                i = end < 0 ? n : end + 1;
                continue;
            }
            ++i;
            while (i < n && src[i] != c && src[i] != '\n') {
                if (src[i] == '\\' && i + 1 < n)
                    out[i++] = ' ';
                out[i++] = ' ';
            }
        }
    }
    return out;
}

// Constants of one file: members of enums (`name = number`) and `const`/`constexpr` whole numbers. A plain
// variable that happens to get a number (`int hint = 0;`) is no constant.
inline std::map<QString, int> fileConstants(const QString &code)
{
    std::map<QString, int> constants;
    static const QRegularExpression enumBlock(QStringLiteral(R"(\benum\b[^{;]*\{([^}]*)\})"));
    static const QRegularExpression member(QStringLiteral(R"(\b([A-Za-z_]\w*)\s*=\s*(\d+)\b)"));
    static const QRegularExpression constant(
        QStringLiteral(R"(\b(?:constexpr|const)\s+(?:[\w:]+\s+)+([A-Za-z_]\w*)\s*(?:=\s*|\{\s*)(\d+)\b)"));
    for (auto it = enumBlock.globalMatch(code); it.hasNext();) {
        const QString body = it.next().captured(1);
        for (auto m = member.globalMatch(body); m.hasNext();) {
            const auto hit = m.next();
            constants.emplace(hit.captured(1), hit.captured(2).toInt());
        }
    }
    for (auto it = constant.globalMatch(code); it.hasNext();) {
        const auto hit = it.next();
        constants.emplace(hit.captured(1), hit.captured(2).toInt());
    }
    return constants;
}

// Scans one file's text; `file` is its name relative to the source root.
inline void scanSource(const QString &file, const QString &source, ScanResult &result,
                       std::set<std::pair<QString, QString>> &usedTableRows)
{
    const QString code = blankCommentsAndStrings(source);
    const auto constants = fileConstants(code);
    static const QRegularExpression call(QStringLiteral(R"((?<![\w.>])(?:::)?(?:GetText|platformText)\s*\()"));
    static const QRegularExpression number(QStringLiteral(R"(^\d+$)"));
    static const QRegularExpression name(QStringLiteral(R"(^[A-Za-z_]\w*$)"));
    static const QRegularExpression declaration(QStringLiteral(R"(^(const\s+)?(int|std::int\w+|qint\w+)\b)"));

    auto addName = [&](const QString &value, const Use &use) {
        if (number.match(value).hasMatch()) {
            result.ids[value.toInt()].push_back(use);
            return true;
        }
        const auto c = constants.find(value);
        if (c == constants.end())
            return false;
        result.ids[c->second].push_back(use);
        return true;
    };

    for (auto it = call.globalMatch(code); it.hasNext();) {
        const auto m = it.next();
        const qsizetype open = m.capturedEnd() - 1;
        qsizetype close = open;
        for (int depth = 0; close < code.size(); ++close) {
            if (code[close] == '(')
                ++depth;
            else if (code[close] == ')' && --depth == 0)
                break;
        }
        const QString raw = code.mid(open + 1, close - open - 1).trimmed();
        Use use{file, int(code.left(m.capturedStart()).count('\n')) + 1, QString(raw).remove(QRegularExpression("\\s+"))};
        if (declaration.match(raw).hasMatch())
            continue; // the function's own declaration and definition
        bool listed = false;
        for (const ComputedIds &row : computedIds()) {
            if (file != QLatin1String(row.file) || use.expression != QLatin1String(row.expression))
                continue;
            listed = true;
            usedTableRows.insert({file, use.expression});
            for (const QString &v : row.values)
                if (!addName(v, use))
                    result.faults << QStringLiteral("%1: the listed value %2 for GetText(%3) is neither a number "
                                                    "nor a constant of the file")
                                         .arg(file, v, use.expression);
        }
        if (listed || addName(use.expression, use))
            continue;
        if (!name.match(use.expression).hasMatch())
            result.faults << QStringLiteral("%1:%2: GetText(%3) computes its id; list the ids it can take in "
                                            "tests/catalogue/textidscan.h")
                                 .arg(file).arg(use.line).arg(use.expression);
        else
            result.faults << QStringLiteral("%1:%2: GetText(%3): no constant %3 = <number> in the file; list the "
                                            "ids it can take in tests/catalogue/textidscan.h")
                                 .arg(file).arg(use.line).arg(use.expression);
    }
}

// Scans every C++ source of the scanned folders under `root`.
inline ScanResult scanTree(const QString &root)
{
    ScanResult result;
    std::set<std::pair<QString, QString>> usedTableRows;
    const QDir rootDir(root);
    for (const QString &folder : scannedFolders()) {
        if (!rootDir.exists(folder))
            continue;
        QDirIterator it(rootDir.filePath(folder), {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly)) {
                result.faults << QStringLiteral("cannot read %1").arg(path);
                continue;
            }
            scanSource(rootDir.relativeFilePath(path), QString::fromUtf8(f.readAll()), result, usedTableRows);
        }
    }
    // A table row whose call has gone would keep ids alive that nothing asks for any more.
    for (const ComputedIds &row : computedIds())
        if (!usedTableRows.count({QString::fromLatin1(row.file), QString::fromLatin1(row.expression)}))
            result.faults << QStringLiteral("tests/catalogue/textidscan.h lists GetText(%1) in %2, which is not in the "
                                            "code any more")
                                 .arg(QLatin1String(row.expression), QLatin1String(row.file));
    return result;
}

} // namespace vantrel::test::textscan
