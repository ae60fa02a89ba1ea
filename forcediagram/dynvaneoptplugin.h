/*
 * Carries the plugin's identity as Qt metadata and class-info strings, next to a factory method
 * for the control.
 */
#pragma once
#include <QObject>

class QWidget;

namespace dynvaneopt {

// The library's root object: the class object of DynvaneControlOpt.
class DynvaneOptPlugin : public QObject
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.vantrel.ActiveXControl/1.0")
    Q_CLASSINFO("ProgID", "DynvaneOpt.DynvaneControlOpt")
    Q_CLASSINFO("ClassID", "{6B1E3A52-0C8D-4F4B-9E27-5D3C71A0B410}")
    Q_CLASSINFO("TypeLibID", "{6B1E3A51-0C8D-4F4B-9E27-5D3C71A0B410}")
    Q_CLASSINFO("Description", "DynvaneControlOpt")
    Q_CLASSINFO("Version", "1.0.0.10")
    Q_CLASSINFO("ProductName", "DynvaneOpt")
    Q_CLASSINFO("InternalName", "DynvaneOpt")
    Q_CLASSINFO("OLESelfRegister", "")

public:
    using QObject::QObject;
    // Q_INVOKABLE enters the method in the meta-object, so it can be called by name; renaming it
    // breaks such calls without a compile error.
    Q_INVOKABLE QWidget *createControl(QWidget *parent);
};

} // namespace dynvaneopt
