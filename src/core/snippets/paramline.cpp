#include "snippets/paramline.h"

namespace corvanta {

QString paramLine(const QString& name, const QString& value)
{
    QString escaped = value;
    escaped.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    return QLatin1String("<PARAM NAME=") + name + QLatin1String(" VALUE=\"") + escaped +
           QLatin1String("\">");
}

} // namespace corvanta
