// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

// The addresses of the live preview. Its page and the files it shows come
// from a scheme of the program's own, which the preview engine answers
// itself (src/previewengine):
//   corvanta-preview://page/        the page that plays the fragments
//   corvanta-preview://files/PATH   the file at PATH on this computer, when
//                                   the preview may show it
//   corvanta-preview://missing/NAME a stand-in picture that says NAME was
//                                   not found, for a picture found nowhere
// The page and the files are different origins, so that a script in the
// page can show a picture but not read it. Shared by the program and the
// engine module; Qt Core only.

#include <QDir>
#include <QLatin1String>
#include <QString>
#include <QUrl>

namespace corvanta {

inline constexpr char kPreviewScheme[] = "corvanta-preview";
inline constexpr char kPreviewPageHost[] = "page";
inline constexpr char kPreviewFilesHost[] = "files";
inline constexpr char kPreviewMissingHost[] = "missing";

inline QUrl previewPageUrl()
{
    QUrl url;
    url.setScheme(QLatin1String(kPreviewScheme));
    url.setHost(QLatin1String(kPreviewPageHost));
    url.setPath(QStringLiteral("/"));
    return url;
}

// The address of the file (or, with `path` ending in "/", the folder) at the
// absolute `path`.
inline QUrl previewFileUrl(const QString& path)
{
    QString absolute = QDir::fromNativeSeparators(path);
    if (!absolute.startsWith(u'/'))
        absolute.prepend(u'/'); // a drive letter: "/C:/..."
    QUrl url;
    url.setScheme(QLatin1String(kPreviewScheme));
    url.setHost(QLatin1String(kPreviewFilesHost));
    // Taken as it is: a "%" or "#" in a file name is part of the name.
    url.setPath(absolute, QUrl::DecodedMode);
    return url;
}

// The address of the stand-in for the picture `name`, found nowhere.
inline QUrl previewMissingUrl(const QString& name)
{
    QUrl url;
    url.setScheme(QLatin1String(kPreviewScheme));
    url.setHost(QLatin1String(kPreviewMissingHost));
    url.setPath(u'/' + name, QUrl::DecodedMode);
    return url;
}

// The name a stand-in address names; "" for any other address.
inline QString previewMissingName(const QUrl& url)
{
    if (url.scheme() != QLatin1String(kPreviewScheme) ||
        url.host() != QLatin1String(kPreviewMissingHost) || url.port() != -1 ||
        !url.userInfo().isEmpty())
        return {};
    return url.path(QUrl::FullyDecoded).mid(1);
}

// The local path that a file address names, percent-escapes decoded (so the
// path may hold "..", which the engine resolves before it looks); "" for any
// other address.
inline QString previewFilePath(const QUrl& url)
{
    if (url.scheme() != QLatin1String(kPreviewScheme) ||
        url.host() != QLatin1String(kPreviewFilesHost) || url.port() != -1 ||
        !url.userInfo().isEmpty())
        return {};
    QString path = url.path(QUrl::FullyDecoded);
    if (!path.startsWith(u'/') || path.contains(QChar(0)))
        return {};
#ifdef Q_OS_WIN
    if (path.size() > 2 && path.at(2) == u':')
        path.remove(0, 1);
#endif
    return path;
}

} // namespace corvanta
