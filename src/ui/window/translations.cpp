// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "window/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace corvanta {

QString translationLanguage(const QStringList& uiLanguages, const QStringList& shipped)
{
    for (QString language : uiLanguages) {
        language.replace(u'-', u'_');
        const QString primary = language.section(u'_', 0, 0);
        if (primary == u"C" || primary == u"POSIX" || primary == u"en")
            return {};
        if (shipped.contains(language))
            return language;
        if (shipped.contains(primary))
            return primary;
    }
    return {};
}

QString translationsFolder()
{
    const QString programFolder = QCoreApplication::applicationDirPath();
    // The program in the build folder reads the translations built there.
    if (programFolder == QLatin1String(CORVANTA_BUILD_PROGRAM_DIR))
        return QStringLiteral(CORVANTA_BUILD_TRANSLATIONS_DIR);
    return programFolder + QLatin1String("/" CORVANTA_INSTALLED_TRANSLATIONS_DIR);
}

void installTranslations(QCoreApplication& app, const QString& folder)
{
    // As gettext does: the C locale means the program's own texts, whatever
    // LANGUAGE asks for.
    QByteArray messages;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        messages = qgetenv(name);
        if (!messages.isEmpty())
            break;
    }
    if (messages.isEmpty() || messages == "C" || messages == "POSIX" || messages.startsWith("C."))
        return;
    const QLocale system = QLocale::system();
    const QString language = translationLanguage(
        system.uiLanguages(), QString::fromLatin1(CORVANTA_TRANSLATIONS).split(u' '));
    if (language.isEmpty())
        return;
    // The translator installed last is asked first. Qt's own comes first,
    // so that the program's texts are looked up in the program's small file
    // and Qt's large one is read only for Qt's texts (Yes, No, Cancel, the
    // file and font dialogs; Debian's qt6-translations-l10n installs these).
    auto* qt = new QTranslator(&app);
    if (qt->load(QStringLiteral("qtbase_") + language,
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
    auto* own = new QTranslator(&app);
    if (own->load(QStringLiteral("corvanta_") + language, folder))
        QCoreApplication::installTranslator(own);
    else
        delete own;
}

} // namespace corvanta
