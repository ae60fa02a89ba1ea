// A second control library for the isolation test: its own copy of the turnable classes, with arrows whose
// captions stand on the ray through the tip, as the force-input library's do.
#include "forcediagram/turnable/cturnablearrow.h"
#include "platform/controlruntime/controlserver.h"

#include <QObject>
#include <QWidget>

#include <typeinfo>

namespace isotest {

using vantrel::turnable::PicLabel;
using vantrel::turnable::PicLine;
using vantrel::turnable::PictureBox;

class CTurnableArrow : public vantrel::turnable::CTurnableArrow
{
public:
    CTurnableArrow() { SetRadialCaption(true); }
};

class IsoRoot : public QObject
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.vantrel.ActiveXControl/1.0")
    Q_CLASSINFO("ProgID", "IsoTest.TurnableControl")
    Q_CLASSINFO("ClassID", "{0D7E1C2B-44F0-4E7A-8C3B-2A9E5B6D7F01}")
    Q_CLASSINFO("Description", "Isolation test control")
    Q_CLASSINFO("Version", "1.0")

public:
    Q_INVOKABLE QWidget *createControl(QWidget *parent) { return vantrel::controlruntime::track(new QWidget(parent)); }
};

} // namespace isotest

VANTREL_CONTROL_SERVER(isotest::IsoRoot)

// Where this library's arrow puts the caption of an arrow from (1000, 1000) to (1000, 2000) about the centre
// (1000, 1000), and the name of the arrow class it uses.
extern "C" Q_DECL_EXPORT const char *isotest_describe(float *captionY)
{
    isotest::PictureBox pic;
    auto *l0 = pic.add<isotest::PicLine>(QStringLiteral("l"), 0);
    auto *l1 = pic.add<isotest::PicLine>(QStringLiteral("l"), 1);
    auto *l2 = pic.add<isotest::PicLine>(QStringLiteral("l"), 2);
    auto *cap = pic.add<isotest::PicLabel>(QStringLiteral("cap"));
    isotest::CTurnableArrow a;
    a.Init(l0, l1, l2, cap);
    a.SetCenter(1000, 1000);
    a.SetPosition(1000, 1000, 1000, 2000);
    float x;
    a.labelPos().GetPos(x, *captionY, 1.0f);
    return typeid(isotest::CTurnableArrow).name();
}

#include "isolib.moc"
