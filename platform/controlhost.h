#pragma once
// The host side of the control runtime: creates a control by its ProgID from a registered control library and
// talks to it late bound, by dispatch id, as a form talks to a sited control. Values are converted by the
// runtime's rules: whole-number members round half to even, a value outside the member's range is an
// Overflow error (never a wrap), a text that is no number a Type mismatch. Errors are returned, not thrown:
// each call reports failure and fills a ControlError that the caller traps.
//
//     vantrel::platform::ControlError err;
//     auto ctl = vantrel::platform::HostedControl::create("DynvaneOpt.DynvaneControlOpt", page, &err);
//     ctl->connectEvent(8, [](const QVariantList &a) { storeEffFMmax(a[0].toFloat()); });  // EffFMmaxChanged
//     if (!ctl->setProperty(0x68030005, 1500.0, &err))                                       // FBmax
//         MsgBox(err.description, ...);
#include <QList>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

class QObject;
class QPluginLoader;
class QWidget;

namespace vantrel::platform {

// Error numbers of the runtime the forms were written against.
enum ControlErrorNumber {
    ErrOverflow = 6,
    ErrTypeMismatch = 13,
    ErrCannotCreate = 429,      // the component cannot create the object
    ErrPropertyReadOnly = 383,
    ErrPropertyWriteOnly = 394,
    ErrNoSuchMember = 438,      // the object does not support this property or method
    ErrWrongArguments = 450,
};

struct ControlError
{
    int number = 0;
    QString description;
    explicit operator bool() const { return number != 0; }
};

// One member of a control's interface as its type information gives it.
struct ControlMember
{
    enum Kind { Property, Method, Event };
    Kind kind = Property;
    QString name;
    qint32 dispId = 0;
    QString type;              // value type of a property; empty for methods and events
    bool readable = false, writable = false;
    QStringList parameterTypes;
    QStringList parameterNames;
};

// Where a ProgID is registered: its class id and library path from the classes hive; empty when not registered.
struct ControlRegistration
{
    QString classId;
    QString libraryPath;
};
ControlRegistration lookUpProgId(const QString &progId);

// Makes the control library at libraryPath the registered server of progId, as its installation would: it
// runs the library's DllRegisterServer when progId is not registered, or registered at a file that no longer
// exists or is another file (a moved or rebuilt program folder leaves such paths behind). Returns true when
// progId ends up registered at libraryPath; false (and the reason in error) otherwise.
bool registerOwnControl(const QString &progId, const QString &libraryPath, QString *error = nullptr);

class HostedControl
{
public:
    using EventHandler = std::function<void(const QVariantList &arguments)>;

    // Creates the control of a registered ProgID as a child of parent; nullptr (and the error) on failure.
    static std::unique_ptr<HostedControl> create(const QString &progId, QWidget *parent, ControlError *error = nullptr);
    // Wraps a control object that exists already (a control made by a plugin root the caller loaded itself).
    static std::unique_ptr<HostedControl> wrap(QWidget *control);
    ~HostedControl();

    QWidget *widget() const;

    bool setProperty(qint32 dispId, const QVariant &value, ControlError *error = nullptr);
    bool setPropertyByName(const QString &name, const QVariant &value, ControlError *error = nullptr);
    QVariant property(qint32 dispId, ControlError *error = nullptr) const;
    // Calls a method; arguments passed by reference come back changed in `arguments`.
    bool invoke(qint32 dispId, QVariantList &arguments, QVariant *result = nullptr, ControlError *error = nullptr);
    // Every raise of the event runs the handler at once, inside the call that raised it.
    bool connectEvent(qint32 eventDispId, EventHandler handler, ControlError *error = nullptr);

    QList<ControlMember> typeInfo() const;

    // The runtime's conversion of a value to a member's type (exposed for the forms' own late-bound calls).
    static bool convert(const QVariant &value, QMetaType target, QVariant &out, ControlError *error);

private:
    HostedControl();
    struct Sink;
    QPointer<QWidget> m_widget;
    std::unique_ptr<QPluginLoader> m_loader;
    std::unique_ptr<Sink> m_sink;
};

} // namespace vantrel::platform
