#pragma once

#include <QString>

namespace corvanta {

// A whole HTML5 document around one fragment, for saving or previewing it:
// doctype, UTF-8, the language, the escaped title (also as the <h1> of the
// page's <main>) and the fragment in the <main>. A non-empty
// baseUrl becomes the page's <base href>, so that the fragment's relative
// image and sound names resolve against it. Lines end CR LF.
QString makeHtmlPage(const QString& fragment, const QString& title,
                     const QString& baseUrl = QString());

} // namespace corvanta
