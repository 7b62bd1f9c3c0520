#include "snippets/typewritersnippet.h"

namespace corvanta {

// Placeholders until the generator lands.
const QStringList& colourChoices() { static const QStringList k; return k; }
QString colourValue(const QString& text) { return text.right(11).trimmed(); }
QString makeTypewriterSnippet(const TypewriterSettings&) { return {}; }

} // namespace corvanta
