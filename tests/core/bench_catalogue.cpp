// The catalogue's hot queries on the built catalogue: what the design window runs on every combo click.
#include "core/catalogue.h"
#include "core/dbaccess.h"
#include "core/globals.h"
#include "core/texts.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

// Opens gDB on the first call only; the later benchmarks find it initialized and share it. A
// failure ends the program, so nothing is timed without a catalogue.
void openCatalogue()
{
    if (!gDB.is_initialized() && !gDB.Init(QStringLiteral(VANTREL_CATALOGUE_PATH)))
        qFatal("cannot open the catalogue");
}

void DistinctNominalForcesUnderASize(benchmark::State &state)
{
    // Opened ahead of the loop, so the time of opening stays out of the result.
    openCatalogue();
    vantrel::CatalogueChoice choice;
    choice.size = QStringLiteral("DALN25");
    for (auto _ : state) {
        auto rows = vantrel::CatalogueDistinct(gDB, QStringLiteral("SENSOR_DALN"), {QStringLiteral("Nennmesskraft")}, choice);
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(DistinctNominalForcesUnderASize);

void QuerySensorCatalogueRow(benchmark::State &state)
{
    openCatalogue();
    for (auto _ : state) {
        // Made anew in each round, so the time includes building and releasing the record set as
        // well as reading one field.
        std::unique_ptr<vantrel::dao::Recordset> rs;
        const bool found = QuerySensorCatalogue(rs, QStringLiteral("SENSOR_DALN"), QStringLiteral("DALN25"), 1000, 0, 17, QString());
        benchmark::DoNotOptimize(found);
        benchmark::DoNotOptimize(gDB.GetString(*rs, QStringLiteral("VKQ_Kurzzeichen")));
    }
}
BENCHMARK(QuerySensorCatalogueRow);

void GetTextOfAMessage(benchmark::State &state)
{
    openCatalogue();
    // A global that GetText depends on; it keeps this value after the benchmark.
    gLanguage = 1;
    for (auto _ : state)
        benchmark::DoNotOptimize(GetText(501));
}
BENCHMARK(GetTextOfAMessage);

} // namespace

int main(int argc, char **argv)
{
    // Has to exist before the benchmarks run and outlive them. Initialize then takes its own
    // options out of argv, so it must come before the run.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
