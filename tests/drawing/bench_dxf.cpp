// The whole DXF export of a full drawing (frame, title block, sensor views, force diagram, texts) into a file,
// as the Export menu runs it. scripts/bench_dxf_vs_ezdxf.py runs this beside ezdxf writing the same entities
// and prints the ratio; `bench_dxf --write-dxf=<path> [--variant=<0|14|15>]` writes one file for it.
#include "core/dbaccess.h"
#include "core/document.h"
#include "core/globals.h"
#include "core/texts.h"
#include "core/translation.h"
#include "drawing/drawingstate.h"
#include "drawing/jobs.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

namespace {

QString gOutput;

void prepare()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    if (!gDB.Init(QStringLiteral(VANTREL_CATALOGUE_PATH)))
        qFatal("cannot open the catalogue");
    setTextLookup([](int id) { return CatalogueText(gDB, id, gLanguage).value_or(QString()); });
    gLanguage = 2;
    gUnitSystem = 1;
    gUserName = QStringLiteral("Tester");
    gFontWarningShown = true;
    gDoc = std::make_unique<CDoc>();
    // A single-journal sensor with its force diagram: the drawing of a typical design.
    const std::pair<int, const char *> items[] = {
        {1, "Müller & Söhne"}, {3, "Line 4 winder"}, {33, "Roller 7"}, {35, "2024-03-09"}, {16, "5"},
        {17, "TALN100"},       {18, "500"},          {19, "0"},        {21, "315"},         {23, "TALN100.500"},
        {24, ""},              {4, "1000"},          {10, "90"},       {11, "180"},         {14, "50"},
        {29, "225"}};
    for (const auto &[id, text] : items)
        gDoc->PutData(id, QString::fromUtf8(text), false);
    vantrel::drawing::setDxfFileChooser([]() -> std::optional<QString> { return gOutput; });
}

void WholeDxfExport(benchmark::State &state)
{
    prepare();
    // A memory-backed folder when there is one, so that the disk's speed does not enter the figure.
    QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/vantrel-bench-XXXXXX")
                                                              : QDir::tempPath() + QStringLiteral("/vantrel-bench-XXXXXX"));
    gOutput = dir.filePath(QStringLiteral("drawing.dxf"));
    for (auto _ : state)
        Zeichnung_Exportieren(std::int16_t(state.range(0)));
    state.counters["bytes"] = double(QFileInfo(gOutput).size());
}
BENCHMARK(WholeDxfExport)->Arg(0)->Arg(14)->Arg(15)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir settings;
    qputenv("VANTREL_REGISTRY", settings.path().toLocal8Bit());
    const char *writeArg = nullptr;
    int variant = 15;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--write-dxf=", 12) == 0)
            writeArg = argv[i] + 12;
        else if (std::strncmp(argv[i], "--variant=", 10) == 0)
            variant = std::atoi(argv[i] + 10);
    }
    if (writeArg) {
        prepare();
        gOutput = QString::fromLocal8Bit(writeArg);
        Zeichnung_Exportieren(std::int16_t(variant));
        return QFileInfo::exists(gOutput) ? 0 : 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
