// The V1 import of 10,000 V1 records into a new design database, through the import function as the dialog
// calls it: conversion of every record against the catalogue and the writing of the new designs.
#include "core/document.h"
#include "core/globals.h"
#include "designdb/designdatabase.h"
#include "tests/designdb/fixtures.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

void V1ImportIntoANewDesignDatabase(benchmark::State &state)
{
    if (!gDB.is_initialized() && !gDB.Init(QStringLiteral(VANTREL_CATALOGUE_PATH)))
        qFatal("cannot open the catalogue");
    gDoc = std::make_unique<CDoc>();
    const int records = int(state.range(0));
    QTemporaryDir dir;
    // The three kinds of V1 record of the import tests in turn, each with a name of its own.
    const QList<vantrel::test::V1Design> kinds = vantrel::test::threeV1Designs();
    QList<vantrel::test::V1Design> designs;
    designs.reserve(records);
    for (int i = 0; i < records; ++i) {
        vantrel::test::V1Design d = kinds[i % kinds.size()];
        d.name = QStringLiteral("Design %1").arg(i);
        designs << d;
    }
    const QString v1 = vantrel::test::writeV1Database(dir.filePath(QStringLiteral("old.mdb")), designs);
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString target = dir.filePath(QStringLiteral("new%1.vd2").arg(run++));
        {
            CDBAccess db;
            if (!vantrel::designdb::createDesignDatabase(db, target))
                qFatal("cannot create the target");
        }
        state.ResumeTiming();
        const vantrel::designdb::ImportResult r = vantrel::designdb::importV1Database(v1, target);
        if (r.written != records)
            state.SkipWithError("not every record was written");
        state.PauseTiming();
        QFile::remove(target);
        state.ResumeTiming();
    }
    state.counters["records"] = records;
}
BENCHMARK(V1ImportIntoANewDesignDatabase)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir settings;
    qputenv("VANTREL_REGISTRY", settings.path().toLocal8Bit());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
