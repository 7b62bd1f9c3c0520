#include "snippets/animationsnippet.h"

namespace corvanta {

// Placeholders until the generator lands.
QString joinColumn(const Animation&, ImageColumn) { return {}; }
QString makeAnimationSnippet(const Animation&) { return {}; }

} // namespace corvanta
