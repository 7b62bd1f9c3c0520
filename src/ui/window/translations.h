// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include <QString>
#include <QStringList>

class QCoreApplication;

namespace corvanta {

// The language, of those the program ships a translation for, that the
// user's list of languages asks for first ("de"), or "" where English (the
// program's own) or C comes first or nothing shipped fits.
QString translationLanguage(const QStringList& uiLanguages, const QStringList& shipped);

// Where the compiled translations are: beside the program in the build
// folder, or share/corvanta/translations of the installation.
QString translationsFolder();

// Installs the program's translation for the user's locale and, where Qt's
// own is installed, Qt's translation of the standard dialog buttons. As with
// gettext, a C or POSIX locale keeps the program's English whatever
// LANGUAGE says. No folder is listed and at most one file of each is
// opened, so a user of the program's own English pays nothing. The
// translators belong to `app`.
void installTranslations(QCoreApplication& app, const QString& folder = translationsFolder());

} // namespace corvanta
