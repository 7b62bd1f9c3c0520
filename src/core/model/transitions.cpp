#include "model/transitions.h"

namespace corvanta {

// Placeholders until the real tables land.
const QStringList& transitionKinds() { static const QStringList k; return k; }
const QStringList& directionLabels() { static const QStringList k; return k; }
KindSetup kindSetup(const QString&) { return {}; }
QString formatTransitionCode(const QString& k, const QString&) { return k; }
std::optional<ParsedTransition> parseTransitionCode(const QString&) { return std::nullopt; }

} // namespace corvanta
