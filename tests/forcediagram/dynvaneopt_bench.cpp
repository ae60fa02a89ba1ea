// One full recomputation after a property write, one repaint of a 600 x 400 px diagram, one drag step.
#include "forcediagram/dynvanecontrolopt.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>

using namespace dynvaneopt;

namespace {

void setUp(DynvaneControlOpt &c)
{
    c.setUnitName(QStringLiteral("N"));
    c.setSensortype(QStringLiteral("1"));
    c.setSensor100(2000);
    c.setFBmin(200);
    c.setFG(150);
    c.setAngle1(90);
    c.setAngle2(180);
}

void BM_RecomputeAfterFBmax(benchmark::State &state)
{
    DynvaneControlOpt c;
    setUp(c);
    float v = 500;
    for (auto _ : state) {
        c.setFBmax(v);
        v = v == 500 ? 501 : 500;
    }
}
BENCHMARK(BM_RecomputeAfterFBmax);

void BM_RepaintDiagram600x400(benchmark::State &state)
{
    DynvaneControlOpt c;
    c.resize(600 + 128, 400);
    c.show();
    QApplication::processEvents();
    setUp(c);
    c.setFBmax(800);
    QWidget *pic = c.diagram();
    QImage img(pic->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        pic->render(&img);
        benchmark::DoNotOptimize(img.bits());
    }
    state.counters["width_px"] = pic->width();
    state.counters["height_px"] = pic->height();
}
BENCHMARK(BM_RepaintDiagram600x400);

void BM_DragStep(benchmark::State &state)
{
    DynvaneControlOpt c;
    c.resize(900, 500);
    c.show();
    QApplication::processEvents();
    setUp(c);
    QWidget *pic = c.diagram();
    PicObject *h = pic ? c.diagram()->find(QStringLiteral("lblCursor(0)")) : nullptr;
    const double tpp = c.diagram()->twipsPerPixelX();
    const QPointF press((h->Left() + 120) / tpp, (h->Top() + 120) / tpp);
    QMouseEvent down(QEvent::MouseButtonPress, press, pic->mapToGlobal(press), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pic, &down);
    int i = 0;
    for (auto _ : state) {
        const QPointF p(c.centerX() / tpp + 100 * ((i & 1) ? 1 : -1), c.centerY() / tpp + 120);
        QMouseEvent mv(QEvent::MouseMove, p, pic->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pic, &mv);
        ++i;
    }
}
BENCHMARK(BM_DragStep);

// What the user waits for on every mouse move: the drag step with its force recomputation and the repaint of
// the diagram, at the size the optimisation page gives it. Run it under X11 (QT_QPA_PLATFORM=xcb) to include
// the flush to the window system.
void BM_DragStepWithRepaintAtPageSize(benchmark::State &state)
{
    DynvaneControlOpt c;
    c.resize(1090 + 128, 610);
    c.show();
    QApplication::processEvents();
    setUp(c);
    PictureBox *pic = c.diagram();
    PicObject *h = pic->find(QStringLiteral("lblCursor(0)"));
    const double tpp = pic->twipsPerPixelX();
    const QPointF press((h->Left() + 120) / tpp, (h->Top() + 120) / tpp);
    QMouseEvent down(QEvent::MouseButtonPress, press, pic->mapToGlobal(press), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pic, &down);
    QApplication::processEvents();
    int i = 0;
    for (auto _ : state) {
        const QPointF p(c.centerX() / tpp + 100 * ((i & 1) ? 1 : -1), c.centerY() / tpp + 120);
        QMouseEvent mv(QEvent::MouseMove, p, pic->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pic, &mv);
        // Paints what the move marked dirty and hands it to the window system, as the event loop does.
        QApplication::processEvents();
        ++i;
    }
    state.counters["width_px"] = pic->width();
    state.counters["height_px"] = pic->height();
}
BENCHMARK(BM_DragStepWithRepaintAtPageSize);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
