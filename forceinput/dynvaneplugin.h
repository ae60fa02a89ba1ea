/*
 * A Qt plugin class that pairs registration strings with a factory method; its ClassID and
 * TypeLibID repeat those in DynvaneControl, so keep both in step.
 */
#pragma once
#include <QObject>

class QWidget;

namespace dynvane {

// The library's root object: the class object of DynvaneControl.
class DynvanePlugin : public QObject
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.vantrel.ActiveXControl/1.0")
    Q_CLASSINFO("ProgID", "Dynvane.DynvaneControl")
    Q_CLASSINFO("ClassID", "{3F0C8A12-6D41-4E8B-A5C7-19E2B4D60A21}")
    Q_CLASSINFO("TypeLibID", "{3F0C8A11-6D41-4E8B-A5C7-19E2B4D60A21}")
    Q_CLASSINFO("Description", "Dynvane")
    Q_CLASSINFO("Version", "5.0")
    Q_CLASSINFO("Locale", "0x409")
    Q_CLASSINFO("ProductName", "Dynvane")
    Q_CLASSINFO("InternalName", "Dynvane")
    Q_CLASSINFO("OLESelfRegister", "")

public:
    using QObject::QObject;
    // Being invokable, it can be called by name through a plain QObject pointer.
    Q_INVOKABLE QWidget *createControl(QWidget *parent);
};

} // namespace dynvane
