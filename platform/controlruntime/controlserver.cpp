/*
 * Gives a control library its registration entry points and counts its living controls. The
 * identity comes from the class info of the plugin root's meta-object and the path from the
 * dynamic loader; both are written to the classes hive, which must be installed beforehand. The
 * exported functions turn the results into status codes.
 */
#include "platform/controlruntime/controlserver.h"

#include "platform/controlruntime/classeshive.h"

#include <QFileInfo>
#include <QMetaClassInfo>
#include <QObject>

#include <atomic>
#include <cstring>
#include <dlfcn.h>

namespace vantrel::controlruntime {

namespace {

std::atomic<int> g_live{0};

QString classInfo(const char *name)
{
    const QMetaObject &mo = rootMetaObject();
    const int i = mo.indexOfClassInfo(name);
    return i >= 0 ? QString::fromUtf8(mo.classInfo(i).value()) : QString();
}

} // namespace

// Call once for each control, since a second call would count it twice. The count falls again when
// the object emits destroyed.
void trackObject(QObject *control)
{
    if (!control)
        return;
    ++g_live;
    QObject::connect(control, &QObject::destroyed, [] { --g_live; });
}

int liveInstances() { return g_live.load(); }

QString libraryPath()
{
    Dl_info info{};
    // dladdr names the binary that contains the given address, so a function of this unit leads to
    // the library itself and not to the program that loaded it.
    if (dladdr(reinterpret_cast<void *>(&liveInstances), &info) == 0 || !info.dli_fname)
        return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absoluteFilePath();
}

bool registerServer()
{
    const QString progId = classInfo("ProgID"), clsid = classInfo("ClassID"), typeLib = classInfo("TypeLibID");
    const QString description = classInfo("Description"), version = classInfo("Version");
    const QString path = libraryPath();
    // Checked before the first write, so a missing id or path leaves the hive untouched. The type
    // library id may be missing; its entries are then left out.
    if (progId.isEmpty() || clsid.isEmpty() || path.isEmpty())
        return false;
    IClassesHive *hive = classesHive();
    if (!hive)
        return false;
    IClassesHive &reg = *hive;
    const QString clsKey = QStringLiteral("CLSID\\") + clsid + QLatin1Char('\\');
    reg.setValue(progId + QLatin1Char('\\'), QString(), description);
    // This entry and InprocServer32 below form the chain from ProgID to class id to library path.
    // Both are read back at the end.
    reg.setValue(progId + QStringLiteral("\\CLSID\\"), QString(), clsid);
    reg.setValue(clsKey, QString(), description);
    reg.setValue(clsKey + QStringLiteral("InprocServer32\\"), QString(), path);
    reg.setValue(clsKey + QStringLiteral("InprocServer32\\"), QStringLiteral("ThreadingModel"),
             QStringLiteral("Apartment"));
    reg.setValue(clsKey + QStringLiteral("ProgID\\"), QString(), progId);
    reg.setValue(clsKey + QStringLiteral("Control\\"), QString(), QString());
    reg.setValue(clsKey + QStringLiteral("Version\\"), QString(), version);
    if (!typeLib.isEmpty()) {
        reg.setValue(clsKey + QStringLiteral("TypeLib\\"), QString(), typeLib);
        const QString tlKey = QStringLiteral("TypeLib\\") + typeLib + QStringLiteral("\\1.0\\");
        reg.setValue(tlKey, QString(), description);
        reg.setValue(tlKey + QStringLiteral("0\\linux\\"), QString(), path);
    }
    // Read back: a store that refused the writes must not report success.
    return reg.value(clsKey + QStringLiteral("InprocServer32\\"), QString()) == path
        && reg.value(progId + QStringLiteral("\\CLSID\\"), QString()) == clsid;
}

void unregisterServer()
{
    const QString progId = classInfo("ProgID"), clsid = classInfo("ClassID"), typeLib = classInfo("TypeLibID");
    IClassesHive *hive = classesHive();
    if (!hive)
        return;
    IClassesHive &reg = *hive;
    // Each id is tested by itself, because an empty one would build a key that names no single
    // entry. Removal goes by id alone and doesn't compare the registered path.
    if (!progId.isEmpty())
        reg.deleteKey(progId + QLatin1Char('\\'));
    if (!clsid.isEmpty())
        reg.deleteKey(QStringLiteral("CLSID\\") + clsid + QLatin1Char('\\'));
    if (!typeLib.isEmpty())
        reg.deleteKey(QStringLiteral("TypeLib\\") + typeLib + QLatin1Char('\\'));
}

} // namespace vantrel::controlruntime

namespace rt = vantrel::controlruntime;

extern "C" {

Q_DECL_EXPORT std::int32_t DllRegisterServer()
{
    // The reason for a failure isn't passed on; the caller sees only a code other than S_OK.
    return rt::registerServer() ? rt::S_OK : rt::SELFREG_E_CLASS;
}

Q_DECL_EXPORT std::int32_t DllUnregisterServer()
{
    rt::unregisterServer();
    return rt::S_OK;
}

// Hands out the class object of the library's control: the plugin root, whose createControl makes controls.
Q_DECL_EXPORT std::int32_t DllGetClassObject(const char *classId, const char *interfaceId, void **object)
{
    (void)interfaceId;
    if (!object)
        return rt::E_POINTER;
    *object = nullptr;
    const QMetaObject &mo = rt::rootMetaObject();
    const int i = mo.indexOfClassInfo("ClassID");
    // Class ids are compared without regard to case, as their hexadecimal digits may be written
    // either way.
    if (!classId || i < 0 || QString::fromUtf8(classId).compare(QString::fromUtf8(mo.classInfo(i).value()),
                                                                 Qt::CaseInsensitive) != 0)
        return rt::CLASS_E_CLASSNOTAVAILABLE;
    *object = rt::rootObject();
    return *object ? rt::S_OK : rt::CLASS_E_CLASSNOTAVAILABLE;
}

Q_DECL_EXPORT std::int32_t DllCanUnloadNow()
{
    // Only controls passed to trackObject are counted, so one that isn't tracked doesn't hold the
    // library back.
    return rt::liveInstances() == 0 ? rt::S_OK : rt::S_FALSE;
}

} // extern "C"
