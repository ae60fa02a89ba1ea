#pragma once
// The in-process server side of a control library: compiled once (library vantrel_controlserver, hidden
// visibility) and linked into every control library, each of which so has its own copy. It gives the library
// its four exported entry points DllRegisterServer, DllUnregisterServer, DllGetClassObject and DllCanUnloadNow,
// and counts the controls alive.
//
// A library names its plugin root class once, in one of its source files:
//     VANTREL_CONTROL_SERVER(MyPluginRoot)
// The root class carries the registration data as class info: "ProgID", "ClassID", "TypeLibID", "Description"
// and "Version"; its Q_INVOKABLE createControl(QWidget *) hands out the controls.
#include <QMetaObject>
#include <QString>

#include <cstdint>

class QObject;

namespace vantrel::controlruntime {

// Result codes of the entry points, with the values of the component model they stand in for.
inline constexpr std::int32_t S_OK = 0;
inline constexpr std::int32_t S_FALSE = 1;
inline constexpr std::int32_t SELFREG_E_CLASS = std::int32_t(0x80040201u);
inline constexpr std::int32_t CLASS_E_CLASSNOTAVAILABLE = std::int32_t(0x80040111u);
inline constexpr std::int32_t E_POINTER = std::int32_t(0x80004003u);

// The plugin root class of this library, named by VANTREL_CONTROL_SERVER.
const QMetaObject &rootMetaObject();
// The library's one root object (the plugin instance); the class object of its control.
QObject *rootObject();

// Counts a control as alive until it is destroyed; returns it.
template <class T> T *track(T *control);
void trackObject(QObject *control);
int liveInstances();

// The absolute path of this library file.
QString libraryPath();
// Writes or removes the registration entries in the classes hive; false when a value could not be written.
bool registerServer();
void unregisterServer();

template <class T> T *track(T *control)
{
    trackObject(control);
    return control;
}

} // namespace vantrel::controlruntime

extern "C" Q_DECL_EXPORT QObject *qt_plugin_instance();

#define VANTREL_CONTROL_SERVER(RootClass)                                                                    \
    namespace vantrel::controlruntime {                                                                    \
    const QMetaObject &rootMetaObject() { return RootClass::staticMetaObject; }                                \
    QObject *rootObject() { return qt_plugin_instance(); }                                                     \
    }
