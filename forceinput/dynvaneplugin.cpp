// The library's root object: the host loads the library and asks it for the control.
#include "forceinput/dynvanecontrol.h"

#include <QObject>
#include <QtPlugin>

namespace dynvane {

class DynvanePlugin : public QObject
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.vantrel.Control/1.0")
    Q_CLASSINFO("ProgID", "Dynvane.DynvaneControl")

public:
    Q_INVOKABLE QWidget *createControl(QWidget *parent) { return new DynvaneControl(parent); }
};

} // namespace dynvane

#include "dynvaneplugin.moc"
