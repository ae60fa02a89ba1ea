#include "core/appinfo.h"

namespace vantrel {

ProgramVersion programVersion() { return {}; }

QString programVersionText()
{
    const ProgramVersion v = programVersion();
    return QStringLiteral("%1.%2.%3").arg(v.major).arg(v.minor).arg(v.revision);
}

} // namespace vantrel
