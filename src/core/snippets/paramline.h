#pragma once

#include <QString>

namespace corvanta {

// <PARAM NAME=name VALUE="value"> without a line end. A double quote in the
// value would end the attribute early, so it is written as &quot;; nothing
// else is escaped or trimmed.
QString paramLine(const QString& name, const QString& value);

} // namespace corvanta
