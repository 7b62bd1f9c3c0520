// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include <QString>

namespace corvanta {

// Escaping of user values for each place they take in an HTML5 fragment.
// Every function gives pure ASCII: characters outside printable ASCII are
// written as references or escapes, so the fragment reads the same in a page
// of any character encoding, and no user value can put a raw line break
// (which would not be CR LF) into the output. A line break in the value
// ("\r\n", "\r" or "\n") counts as one line feed; an unpaired surrogate
// becomes U+FFFD.

// Text between tags: & < > and every character outside printable ASCII as a
// character reference.
QString htmlText(const QString& text);

// The value of a double-quoted attribute: as htmlText, and " ' too.
QString htmlAttribute(const QString& text);

// A CSS string literal with its double quotes. Only letters, digits and
// blanks stay as they are; everything else is a hexadecimal escape, so the
// value can neither end the string nor the <style> element.
QString cssString(const QString& text);

// A JavaScript string literal (valid JSON) with its double quotes. < > & are
// written \u003c \u003e \u0026, so the value can never close the <script>
// element that holds it or open an HTML comment there.
QString jsString(const QString& text);

// The scheme of a URL as a browser reads it ("http", "javascript"), in lower
// case; "" for a relative URL. Browsers drop leading and trailing control
// characters and blanks and every tab and line break, so this does too.
QString urlScheme(const QString& url);

// True for a link target: not "" and not "null", and http, https, mailto or
// relative.
bool isLinkUrl(const QString& url);

// True for the source of an image, sound or background: not "" and not
// "null", and http, https or relative.
bool isResourceUrl(const QString& url);

// A folder and a file name joined with "/" between them, unless the folder
// is "" or already ends in "/".
QString joinPath(const QString& folder, const QString& name);

// A URL as the user wrote it, made fit to stand in HTML: what a browser
// drops anyway goes (leading and trailing controls and blanks, every tab and
// line break), and every character that cannot stand in a URL (blanks,
// controls, " < > \ ^ ` { | }, anything outside ASCII as UTF-8, and a "%"
// that does not start an escape) is percent-encoded. Everything else,
// escapes included, stays as written.
QString urlAsWritten(const QString& url);

// A file name as a relative URL path: its UTF-8 bytes percent-encoded except
// the unreserved characters A-Z a-z 0-9 - . _ ~. A "/" separates folders
// and stays. "photo #1.gif" gives "photo%20%231.gif", "50%25.gif"
// "50%2525.gif".
QString urlPath(const QString& name);

// A folder setting as the URL prefix of the names in it. A folder given as
// a whole URL, with a scheme ("http://example.com/pics"), stays as written
// (urlAsWritten); any other folder is a path like the names are (urlPath,
// after dropping what a browser drops anyway: leading and trailing controls
// and blanks, every tab and line break), so "dir#2" gives "dir%232" rather
// than a fragment marker that would cut every address short.
QString urlFolder(const QString& folder);

// Where the browser finds an image or sound: the name as a URL path after
// the folder setting (urlFolder), or the name alone when it
// is itself an http or https address. "" when that is no loadable address
// (isResourceUrl) or the name is "" or "null".
QString resourceAddress(const QString& folder, const QString& name);

// Finishes a fragment written with "\n" line ends: every line ends CR LF.
QString finishFragment(const QString& fragment);

// A player's style sheet split in two: the declarations of its first rule,
// ":host{...}", which a fragment writes on its container's
// style attribute, so that they hold before any script runs and without one
// (as !important there, the page's own rules cannot outweigh them); and the
// rest of the sheet, for the shadow root.
struct HostStyle
{
    QString declarations;
    QString rest;
};
HostStyle splitHostRule(const QString& css);

} // namespace corvanta
