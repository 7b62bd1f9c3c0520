#include "model/textvalues.h"

namespace corvanta {

// Placeholder until the real reader lands.
double numericValue(const QString&) { return 0; }
QString loopCount(const QString& loopText) { return loopText.left(2).trimmed(); }
const QStringList& loopChoices()
{
    static const QStringList choices{};
    return choices;
}

} // namespace corvanta
