#include "recordfile/recordfile.h"

namespace corvanta {

// Placeholders until the record file lands.
QStringList splitColumn(const QString& text) { return text.split(QLatin1Char('|')); }
std::optional<QByteArray> encodeAnimationRecord(const Animation&, QString*) { return std::nullopt; }
AnimationRecord decodeAnimationRecord(const QByteArray&) { return {}; }
bool writeAnimationRecord(const QString&, const Animation&, QString* error)
{
    if (error)
        *error = QStringLiteral("not implemented");
    return false;
}
AnimationRecord readAnimationRecord(const QString&) { return {}; }

} // namespace corvanta
