#pragma once
// Database files for the design database tests, written with SQLite's own interface and read back with the
// sqlite3 tool. A V1 design database is an Access file in the field; no Jet file can be written on this
// platform, so the V1 fixture is an SQLite file with the V1 table layout (Access files reach the same code
// as an in-memory copy of their tables).
#include "core/dbaccess.h"

#include <QCryptographicHash>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QString>
#include <QVariant>
#include <sqlite3.h>

namespace vantrel::test {

inline QString sqlite3Tool(const QString &db, const QString &sql)
{
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {db, sql});
    p.waitForFinished(10000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

inline QByteArray fileHash(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// One V1 record; a null QVariant is a Null column.
struct V1Design {
    QString name;
    QVariant created;  // Erstellt_am, a date text as Access writes it into SQLite
    QVariant customer; // Schritt2_Kunde
    QVariant family;   // Schritt3_Aufnehmer
    QVariant size;     // Schritt3_Baugroesse
    QVariant force;    // Schritt3_Nennkraft
    QVariant diameter; // Schritt2_d
};

// Writes a V1 design database with the V1 columns in their order.
inline QString writeV1Database(const QString &path, const QList<V1Design> &designs)
{
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    sqlite3_exec(db,
                 "CREATE TABLE Auslegungen (AuslegungsNr TEXT(50), Erstellt_von TEXT(50), Erstellt_am DATETIME, "
                 "Schritt1_Options TEXT(50), Schritt1_FB DOUBLE, Schritt1_BahnzugMM DOUBLE, Schritt1_Bahnbreite DOUBLE, "
                 "Schritt1_GewichtKG DOUBLE, Schritt1_GewichtN DOUBLE, \"Schritt1_Winkel(0)\" DOUBLE, "
                 "\"Schritt1_Winkel(1)\" DOUBLE, Schritt2_Options TEXT(50), Schritt2_Kunde TEXT(50), "
                 "Schritt2_Sachbearbeiter TEXT(50), Schritt2_Projekt TEXT(50), Schritt2_d DOUBLE, "
                 "Schritt2_Drehzahl DOUBLE, Schritt2_Geschwindigkeit DOUBLE, Schritt2_Walzendurchm DOUBLE, "
                 "Schritt3_Options TEXT(50), Schritt3_Aufnehmer TEXT(50), Schritt3_Nennkraft DOUBLE, "
                 "Schritt3_Baugroesse TEXT(50), Schritt3_BestNr TEXT(50), Schritt3_Waelzlager TEXT(50), "
                 "Schritt3_Sonderausf TEXT(50), Schritt3_FMeffWinkel DOUBLE, Schritt4_Lagerbock TEXT(50))",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO Auslegungen (AuslegungsNr, Erstellt_von, Erstellt_am, Schritt2_Kunde, "
                       "Schritt3_Aufnehmer, Schritt3_Baugroesse, Schritt3_Nennkraft, Schritt2_d, "
                       "\"Schritt1_Winkel(0)\", \"Schritt1_Winkel(1)\") VALUES (?, 'Meier', ?, ?, ?, ?, ?, ?, 180, 90)",
                       -1, &st, nullptr);
    auto bind = [&](int i, const QVariant &v) {
        if (!v.isValid() || v.isNull()) {
            sqlite3_bind_null(st, i);
        } else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int) {
            sqlite3_bind_double(st, i, v.toDouble());
        } else {
            const QByteArray u = v.toString().toUtf8();
            sqlite3_bind_text(st, i, u.constData(), int(u.size()), SQLITE_TRANSIENT);
        }
    };
    for (const V1Design &d : designs) {
        sqlite3_reset(st);
        bind(1, d.name);
        bind(2, d.created);
        bind(3, d.customer);
        bind(4, d.family);
        bind(5, d.size);
        bind(6, d.force);
        bind(7, d.diameter);
        sqlite3_step(st);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return path;
}

// A DALN choice that matches the catalogue exactly, one whose diameter matches no catalogue row (relaxed),
// and a design with customer data only, named like an SQL injection.
inline QList<V1Design> threeV1Designs()
{
    return {
        {QStringLiteral("Walze 1"), QStringLiteral("2001-03-12 00:00:00"), QStringLiteral("Papier AG"),
         QStringLiteral("&DALN"), QStringLiteral("DALN25"), 1000.0, 17.0},
        {QStringLiteral("Walze 2"), QVariant(), QStringLiteral(""), QStringLiteral("&DALN"), QStringLiteral("DALN25"),
         1000.0, 99.0},
        {QStringLiteral("O'Brien'); DROP TABLE Auslegungen;--"), QStringLiteral("1999-12-31 00:00:00"), QVariant(),
         QVariant(), QVariant(), QVariant(), QVariant()},
    };
}

// A design database of the older layout: no field FB5%, and Branche in place of Length.
inline QString writeOlderDesignDatabase(const QString &path)
{
    {
        CDBAccess db;
        db.Create(path);
        db.CreateFields();
    }
    sqlite3Tool(path, QStringLiteral("ALTER TABLE Auslegungen DROP COLUMN \"FB5%\"; "
                                     "ALTER TABLE Auslegungen RENAME COLUMN Length TO Branche"));
    return path;
}

} // namespace vantrel::test
