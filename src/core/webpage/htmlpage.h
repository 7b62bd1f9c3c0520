// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include <QString>

namespace corvanta {

// A whole HTML5 document around one fragment, for saving or previewing it:
// doctype, UTF-8, the language, the escaped title (also as the <h1> of the
// page's <main>) and the fragment in the <main>. A non-empty
// baseUrl becomes the page's <base href>, so that the fragment's relative
// image and sound names resolve against it. Lines end CR LF.
// A page that stands on its own in a folder of its own (Publish) has no
// icon file beside it: with noIconFile the page says so, and the browser
// does not ask the server for a /favicon.ico that is not there.
enum class PageIcon { Default, NoIconFile };
QString makeHtmlPage(const QString& fragment, const QString& title,
                     const QString& baseUrl = QString(), PageIcon icon = PageIcon::Default);

// The title of the page made from the animation in the record file at
// `animationFile`: the file's name without its extension ("holiday" for
// ".../holiday.kva"), or "Animation" for an animation that has no file yet
// (or a name that is all extension). The window's HTML5 dialog and the
// command line's page both use it, so that they write the same page for the
// same file.
QString animationPageTitle(const QString& animationFile);

} // namespace corvanta
