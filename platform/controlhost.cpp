/*
 * Finds a control's library through the classes hive, loads it as a Qt plugin and drives the
 * widget it makes through Qt's meta-object system. A numeric dispatch id is first turned into a
 * member name by the widget's class info, then into a property or method index, and values are
 * converted to the member's type before the member is touched. Signals travel the other way,
 * through a sink object that picks the handler by its position in a list. Failures come back as a
 * false, null or empty result with an optional ControlError.
 */
#include "platform/controlhost.h"

#include "platform/translateform.h"

#include "platform/controlruntime/classeshive.h"

#include <QFileInfo>
#include <QLibrary>
#include <QLocale>
#include <QPluginLoader>
#include <QWidget>

#include <cfloat>
#include <cstdint>
#include <cmath>
#include <limits>
#include <vector>

namespace vantrel::platform {

namespace {

// Returns false so that callers can report and leave in one statement. Success never clears the
// error, so a ControlError used again still holds the earlier failure.
bool fail(ControlError *error, int number, const QString &description)
{
    if (error) {
        error->number = number;
        error->description = description;
    }
    return false;
}

QString classInfo(const QMetaObject *mo, const QByteArray &key)
{
    const int i = mo->indexOfClassInfo(key.constData());
    return i >= 0 ? QString::fromUtf8(mo->classInfo(i).value()) : QString();
}

// Reads decimal or 0x-prefixed hexadecimal text. Parsing in 64 bits and narrowing through quint32
// lets ids with the top bit set through: 0xFFFFFE00 becomes -512, where a 32-bit signed parse
// would fail. Missing or unreadable text gives -1.
qint32 parseDispId(const QString &text)
{
    bool ok = false;
    const qint64 v = text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) ? text.mid(2).toLongLong(&ok, 16)
                                                                                  : text.toLongLong(&ok, 10);
    return ok ? qint32(quint32(v)) : -1;
}

// The member that a dispatch id names, through the control's "DispId:<name>" (or "EventId:<name>") class info.
QString memberForDispId(const QMetaObject *mo, const char *prefix, qint32 dispId)
{
    const QByteArray p(prefix);
    // Several entries may carry the same id; the first one in class info order wins.
    for (int i = 0; i < mo->classInfoCount(); ++i) {
        const QByteArray name = mo->classInfo(i).name();
        if (name.startsWith(p) && parseDispId(QString::fromUtf8(mo->classInfo(i).value())) == dispId)
            return QString::fromUtf8(name.mid(p.size()));
    }
    return {};
}

bool isWriteOnly(const QMetaObject *mo, const QString &name)
{
    // The class info value is a comma-separated list of names. Entries are not trimmed, so a blank
    // after a comma would become part of the name and prevent the match.
    return classInfo(mo, "WriteOnly").split(QLatin1Char(','), Qt::SkipEmptyParts).contains(name);
}

// The value type of a method parameter; a parameter passed by reference has its type under the bare name.
QMetaType parameterType(const QMetaMethod &m, int i)
{
    const QMetaType t = m.parameterMetaType(i);
    if (t.isValid())
        return t;
    // For a parameter declared as float& the name is cut to float, which gives the type of the
    // storage that the reference will point to.
    QByteArray name = m.parameterTypes().value(i);
    if (name.endsWith('&'))
        name.chop(1);
    return QMetaType::fromName(name);
}

int ownPropertyIndex(const QMetaObject *mo, const QString &name)
{
    const int i = mo->indexOfProperty(name.toUtf8().constData());
    // Meta-object indexes start with the base classes, so an index below QWidget's own count is an
    // inherited property such as geometry. Those are treated as absent and can't be reached late
    // bound.
    return i >= QWidget::staticMetaObject.propertyCount() ? i : -1;
}

int ownMethodIndex(const QMetaObject *mo, const QString &name, QMetaMethod::MethodType type)
{
    // Starts behind QWidget's methods for the same reason. Only kind and name are compared, so of
    // several overloads the first is taken.
    for (int i = QWidget::staticMetaObject.methodCount(); i < mo->methodCount(); ++i) {
        const QMetaMethod m = mo->method(i);
        if (m.methodType() == type && QString::fromLatin1(m.name()) == name)
            return i;
    }
    return -1;
}

QString numberAsText(double v, int digits)
{
    // Whole numbers below 1e15 are written in full: 12345678 with 7 digits would otherwise turn
    // into 1.234568e+07. The bound also keeps the cast to qint64 in range and sends infinity to
    // the general form.
    if (v == std::floor(v) && std::fabs(v) < 1e15)
        return QString::number(qint64(v));
    return QString::number(v, 'g', digits);
}

bool toNumber(const QVariant &value, double &out, ControlError *error)
{
    switch (value.metaType().id()) {
    case QMetaType::UnknownType:
        out = 0; // an empty value converts to 0
        return true;
    case QMetaType::Bool:
        out = value.toBool() ? -1 : 0; // True is -1
        return true;
    case QMetaType::QString: {
        bool ok = false;
        const QString t = value.toString().trimmed();
        // The C locale makes the point the decimal separator whatever the user's settings are.
        // Blank text is a type mismatch, unlike an empty variant, which counts as 0.
        out = QLocale::c().toDouble(t, &ok);
        if (!ok)
            return fail(error, ErrTypeMismatch, QStringLiteral("Type mismatch"));
        return true;
    }
    default: {
        bool ok = false;
        out = value.toDouble(&ok);
        if (!ok)
            return fail(error, ErrTypeMismatch, QStringLiteral("Type mismatch"));
        return true;
    }
    }
}

} // namespace

ControlRegistration lookUpProgId(const QString &progId)
{
    ControlRegistration r;
    controlruntime::IClassesHive *reg = controlruntime::classesHive();
    if (progId.isEmpty() || !reg)
        return r;
    // Two steps: the ProgID's CLSID key gives the class id, and that class's InprocServer32 key
    // gives the library path. A half-finished registration therefore returns a class id with an
    // empty path.
    r.classId = reg->value(progId + QStringLiteral("\\CLSID\\"), QString());
    if (!r.classId.isEmpty())
        r.libraryPath = reg->value(QStringLiteral("CLSID\\") + r.classId + QStringLiteral("\\InprocServer32\\"), QString());
    return r;
}

namespace {
bool sameFile(const QString &a, const QString &b)
{
    const QString ca = QFileInfo(a).canonicalFilePath();
    // canonicalFilePath resolves symbolic links and is empty for a file that doesn't exist.
    // Without the check for empty, two missing files would count as the same one.
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}
} // namespace

bool registerOwnControl(const QString &progId, const QString &libraryPath, QString *error)
{
    auto failed = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    // Already registered at this file, so the library is neither loaded nor run.
    if (sameFile(lookUpProgId(progId).libraryPath, libraryPath))
        return true;
    if (!QFileInfo(libraryPath).isFile())
        return failed(QStringLiteral("%1 does not exist").arg(libraryPath));
    // The QLibrary object going out of scope doesn't unload the library; only an explicit unload
    // would.
    QLibrary library(QFileInfo(libraryPath).absoluteFilePath());
    if (!library.load())
        return failed(library.errorString());
    using EntryPoint = std::int32_t (*)();
    const auto registerServer = reinterpret_cast<EntryPoint>(library.resolve("DllRegisterServer"));
    if (!registerServer)
        return failed(QStringLiteral("%1 has no entry point DllRegisterServer").arg(libraryPath));
    // Any code other than 0 is a failure. It is shown as unsigned hexadecimal, so -1 reads as
    // FFFFFFFF.
    if (const std::int32_t hr = registerServer(); hr != 0)
        return failed(QStringLiteral("DllRegisterServer in %1 failed with code 0x%2")
                          .arg(libraryPath, QString::number(std::uint32_t(hr), 16).toUpper()));
    // A library of another ProgID, or a store that kept nothing, leaves progId where it was.
    if (!sameFile(lookUpProgId(progId).libraryPath, libraryPath))
        return failed(QStringLiteral("%1 does not register %2").arg(libraryPath, progId));
    return true;
}

// Text targets are handled first, because they need no number; every other target goes through a
// double and is then checked against the range of its type. An out value is set only on success.
bool HostedControl::convert(const QVariant &value, QMetaType target, QVariant &out, ControlError *error)
{
    const int id = target.id();
    if (id == QMetaType::QString) {
        switch (value.metaType().id()) {
        case QMetaType::UnknownType: out = QString(); return true;
        case QMetaType::Bool: out = value.toBool() ? QStringLiteral("True") : QStringLiteral("False"); return true;
        case QMetaType::Float: out = numberAsText(value.toFloat(), 7); return true;
        case QMetaType::Double: out = numberAsText(value.toDouble(), 15); return true;
        default:
            if (!value.canConvert<QString>())
                return fail(error, ErrTypeMismatch, QStringLiteral("Type mismatch"));
            out = value.toString();
            return true;
        }
    }
    double v = 0;
    // True arrives as -1, so it fits a Short but overflows a UChar, whose range starts at 0.
    if (!toNumber(value, v, error))
        return false;
    // Rounds v in place, so the casts below see the rounded value. The finite check must come
    // first, since NaN would pass both range comparisons. Rounding comes before the range check:
    // for a Short, 32766.5 becomes 32766 and fits, but 32767.5 becomes 32768 and overflows.
    auto whole = [&](double lo, double hi) -> bool {
        if (!std::isfinite(v))
            return fail(error, ErrOverflow, QStringLiteral("Overflow"));
        v = std::nearbyint(v); // half to even
        if (v < lo || v > hi)
            return fail(error, ErrOverflow, QStringLiteral("Overflow"));
        return true;
    };
    switch (id) {
    case QMetaType::Short:
        if (!whole(-32768, 32767))
            return false;
        out = QVariant::fromValue(short(v));
        return true;
    case QMetaType::UChar:
        if (!whole(0, 255))
            return false;
        out = QVariant::fromValue((unsigned char)(v));
        return true;
    case QMetaType::Int:
        if (!whole(-2147483648.0, 2147483647.0))
            return false;
        out = QVariant::fromValue(int(v));
        return true;
    case QMetaType::Float:
        // Checked while still a double, because a larger value has no finite float to convert to.
        if (!std::isfinite(v) || std::fabs(v) > double(FLT_MAX))
            return fail(error, ErrOverflow, QStringLiteral("Overflow"));
        out = QVariant::fromValue(float(v));
        return true;
    case QMetaType::Double:
        if (!std::isfinite(v))
            return fail(error, ErrOverflow, QStringLiteral("Overflow"));
        out = QVariant::fromValue(v);
        return true;
    case QMetaType::Bool:
        out = QVariant::fromValue(v != 0);
        return true;
    default:
        return fail(error, ErrTypeMismatch, QStringLiteral("Type mismatch"));
    }
}

// ---- event sink ----

// Receives the control's signals through the meta-object system and hands each one, with its arguments as
// values, to the handler connected for its event dispatch id. Direct connections: the handler runs inside the
// control's call.
struct HostedControl::Sink : public QObject
{
    struct Entry { QMetaMethod signal; EventHandler handler; };
    // A handler's position is also the slot number given to Qt in connectEvent, so entries must
    // not be reordered or removed while their connections exist.
    std::vector<Entry> entries;

    int qt_metacall(QMetaObject::Call call, int id, void **a) override
    {
        // The base class takes its own methods and subtracts their count from id, so what remains
        // is the position in entries. A negative id means the call was handled there.
        id = QObject::qt_metacall(call, id, a);
        if (id < 0 || call != QMetaObject::InvokeMetaMethod)
            return id;
        if (id < int(entries.size())) {
            const Entry &e = entries[size_t(id)];
            QVariantList args;
            // a[0] is the place for a return value, so the arguments start at a[1]. QVariant
            // copies each one, which lets a handler keep the list after the signal has returned.
            for (int i = 0; i < e.signal.parameterCount(); ++i)
                args << QVariant(e.signal.parameterMetaType(i), a[i + 1]);
            if (e.handler)
                e.handler(args);
        }
        return -1;
    }
};

HostedControl::HostedControl() : m_sink(std::make_unique<Sink>()) {}

HostedControl::~HostedControl()
{
    // Destroying the sink cuts its connections, so no handler runs after this. The widget isn't
    // deleted here.
    m_sink.reset();
    // The library stays loaded: Qt's plugin loader keeps it for the life of the process.
}

// Looks up the library, loads its plugin root and asks that root for a widget through its
// invokable createControl. Each of these steps can fail, and each then reports ErrCannotCreate
// with the ProgID in the text.
std::unique_ptr<HostedControl> HostedControl::create(const QString &progId, QWidget *parent, ControlError *error)
{
    const ControlRegistration reg = lookUpProgId(progId);
    if (reg.libraryPath.isEmpty()) {
        fail(error, ErrCannotCreate,
             QStringLiteral("ActiveX component can't create object: %1 is not registered").arg(progId));
        return nullptr;
    }
    auto loader = std::make_unique<QPluginLoader>(reg.libraryPath);
    QObject *root = loader->instance();
    if (!root) {
        fail(error, ErrCannotCreate,
             QStringLiteral("ActiveX component can't create object: %1 (%2)").arg(progId, loader->errorString()));
        return nullptr;
    }
    QWidget *w = nullptr;
    // The call by name fails when the root has no matching createControl; a call that succeeds but
    // yields no widget is treated the same way.
    if (!QMetaObject::invokeMethod(root, "createControl", Qt::DirectConnection, Q_RETURN_ARG(QWidget *, w),
                                   Q_ARG(QWidget *, parent))
        || !w) {
        fail(error, ErrCannotCreate, QStringLiteral("ActiveX component can't create object: %1").arg(progId));
        return nullptr;
    }
    auto host = wrap(w);
    host->m_loader = std::move(loader);
    return host;
}

std::unique_ptr<HostedControl> HostedControl::wrap(QWidget *control)
{
    std::unique_ptr<HostedControl> host(new HostedControl);
    // m_widget is a QPointer, so it turns null when the widget is destroyed elsewhere. Later calls
    // then report ErrNoSuchMember instead of using a dead pointer; a null control given here
    // behaves alike.
    host->m_widget = control;
    if (control)
        control->setProperty(kOwnCaptionsProperty, true);
    return host;
}

QWidget *HostedControl::widget() const { return m_widget; }

bool HostedControl::setProperty(qint32 dispId, const QVariant &value, ControlError *error)
{
    if (!m_widget)
        return fail(error, ErrNoSuchMember, QStringLiteral("Object doesn't support this property or method"));
    const QString name = memberForDispId(m_widget->metaObject(), "DispId:", dispId);
    if (name.isEmpty())
        return fail(error, ErrNoSuchMember, QStringLiteral("Object doesn't support this property or method"));
    return setPropertyByName(name, value, error);
}

bool HostedControl::setPropertyByName(const QString &name, const QVariant &value, ControlError *error)
{
    if (!m_widget)
        return fail(error, ErrNoSuchMember, QStringLiteral("Object doesn't support this property or method"));
    const QMetaObject *mo = m_widget->metaObject();
    const int i = ownPropertyIndex(mo, name);
    if (i < 0)
        return fail(error, ErrNoSuchMember, QStringLiteral("Object doesn't support this property or method"));
    const QMetaProperty p = mo->property(i);
    // Tested before the conversion, so a read-only property reports that even when the value would
    // not convert either.
    if (!p.isWritable())
        return fail(error, ErrPropertyReadOnly, QStringLiteral("Property is read-only"));
    QVariant converted;
    // A value that doesn't convert leaves the property as it was, because nothing has been written
    // yet.
    if (!convert(value, p.metaType(), converted, error))
        return false;
    QPointer<QWidget> guard(m_widget);
    p.write(m_widget, converted);
    return true;
}

QVariant HostedControl::property(qint32 dispId, ControlError *error) const
{
    if (!m_widget) {
        fail(error, ErrNoSuchMember, QStringLiteral("Object doesn't support this property or method"));
        return {};
    }
    const QMetaObject *mo = m_widget->metaObject();
    const QString name = memberForDispId(mo, "DispId:", dispId);
    const int i = name.isEmpty() ? -1 : ownPropertyIndex(mo, name);
    if (i < 0) {
        fail(error, ErrNoSuchMember, QStringLiteral("Object doesn't support this property or method"));
        return {};
    }
    // Write-only is a mark in the class info and not a trait of the Qt property, so it has to be
    // checked before reading.
    if (isWriteOnly(mo, name)) {
        fail(error, ErrPropertyWriteOnly, QStringLiteral("Property is write-only"));
        return {};
    }
    return mo->property(i).read(m_widget);
}

bool HostedControl::invoke(qint32 dispId, QVariantList &arguments, QVariant *result, ControlError *error)
{
    if (!m_widget)
        return fail(error, ErrNoSuchMember, QStringLiteral("Object doesn't support this property or method"));
    const QMetaObject *mo = m_widget->metaObject();
    const QString name = memberForDispId(mo, "DispId:", dispId);
    const int index = name.isEmpty() ? -1 : ownMethodIndex(mo, name, QMetaMethod::Method);
    if (index < 0)
        return fail(error, ErrNoSuchMember, QStringLiteral("Object doesn't support this property or method"));
    const QMetaMethod m = mo->method(index);
    // The count must match exactly; missing arguments are not filled in with defaults.
    if (arguments.size() != m.parameterCount())
        return fail(error, ErrWrongArguments, QStringLiteral("Wrong number of arguments or invalid property assignment"));
    // Sized once and never grown, because argv keeps raw pointers into these variants. argv[0] is
    // for the return value and argument i sits at argv[i + 1].
    std::vector<QVariant> storage(size_t(m.parameterCount()));
    std::vector<void *> argv(size_t(m.parameterCount()) + 1, nullptr);
    for (int i = 0; i < m.parameterCount(); ++i) {
        // Arguments are all converted before the method is called, so a bad one means no call at
        // all and leaves the caller's list unchanged.
        if (!convert(arguments[i], parameterType(m, i), storage[size_t(i)], error))
            return false;
        argv[size_t(i) + 1] = storage[size_t(i)].data();
    }
    QVariant ret;
    if (m.returnMetaType().isValid() && m.returnMetaType().id() != QMetaType::Void) {
        // Builds a default value of the return type for the method to write into. For a void
        // method argv[0] stays null and the result is an invalid variant.
        ret = QVariant(m.returnMetaType());
        argv[0] = ret.data();
    }
    QMetaObject::metacall(m_widget, QMetaObject::InvokeMetaMethod, index, argv.data());
    const QList<QByteArray> types = m.parameterTypes();
    // Only reference parameters are copied back, and they return in the method's type: an int
    // passed for a float& comes back as a float.
    for (int i = 0; i < m.parameterCount(); ++i)
        if (types[i].endsWith('&'))
            arguments[i] = storage[size_t(i)];
    if (result)
        *result = ret;
    return true;
}

bool HostedControl::connectEvent(qint32 eventDispId, EventHandler handler, ControlError *error)
{
    if (!m_widget)
        return fail(error, ErrNoSuchMember, QStringLiteral("Object doesn't support this property or method"));
    const QMetaObject *mo = m_widget->metaObject();
    const QString name = memberForDispId(mo, "EventId:", eventDispId);
    const int index = name.isEmpty() ? -1 : ownMethodIndex(mo, name, QMetaMethod::Signal);
    if (index < 0)
        return fail(error, ErrNoSuchMember, QStringLiteral("Object doesn't support this event"));
    // The entry is added before connecting so that its slot is in place when the first signal
    // arrives, and taken off again if the connection fails. Connecting an event twice adds a
    // second handler; it doesn't replace the first.
    const int slot = int(m_sink->entries.size());
    m_sink->entries.push_back({mo->method(index), std::move(handler)});
    // The receiver index lies just past QObject's own methods, which is the count that the sink's
    // qt_metacall takes off again: slot 0 arrives there as id 0.
    if (!QMetaObject::connect(m_widget, index, m_sink.get(), QObject::staticMetaObject.methodCount() + slot,
                              Qt::DirectConnection, nullptr)) {
        m_sink->entries.pop_back();
        return fail(error, ErrNoSuchMember, QStringLiteral("Object doesn't support this event"));
    }
    return true;
}

// Lists properties first, then methods and events in meta-object order, leaving out what QWidget
// itself provides. Members without an id in the class info are still listed, with dispId -1.
QList<ControlMember> HostedControl::typeInfo() const
{
    QList<ControlMember> out;
    if (!m_widget)
        return out;
    const QMetaObject *mo = m_widget->metaObject();
    for (int i = QWidget::staticMetaObject.propertyCount(); i < mo->propertyCount(); ++i) {
        const QMetaProperty p = mo->property(i);
        ControlMember m;
        m.kind = ControlMember::Property;
        m.name = QString::fromLatin1(p.name());
        m.dispId = parseDispId(classInfo(mo, "DispId:" + QByteArray(p.name())));
        m.type = QString::fromLatin1(p.typeName());
        m.readable = p.isReadable() && !isWriteOnly(mo, m.name);
        m.writable = p.isWritable();
        out << m;
    }
    for (int i = QWidget::staticMetaObject.methodCount(); i < mo->methodCount(); ++i) {
        const QMetaMethod mm = mo->method(i);
        // Slots and constructors are skipped, matching invoke, which finds only members of kind
        // Method.
        if (mm.methodType() != QMetaMethod::Method && mm.methodType() != QMetaMethod::Signal)
            continue;
        if (mm.methodType() == QMetaMethod::Method && mm.access() != QMetaMethod::Public)
            continue;
        ControlMember m;
        m.kind = mm.methodType() == QMetaMethod::Signal ? ControlMember::Event : ControlMember::Method;
        m.name = QString::fromLatin1(mm.name());
        m.dispId = parseDispId(classInfo(mo, (m.kind == ControlMember::Event ? "EventId:" : "DispId:") + mm.name()));
        const QList<QByteArray> raw = mm.parameterTypes();
        for (int k = 0; k < mm.parameterCount(); ++k)
            m.parameterTypes << QString::fromLatin1(parameterType(mm, k).name())
                    + (raw[k].endsWith('&') ? QStringLiteral("&") : QString());
        for (const QByteArray &n : mm.parameterNames())
            m.parameterNames << QString::fromLatin1(n);
        out << m;
    }
    return out;
}

} // namespace vantrel::platform
