// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "previewloader.h"

#include "previewengine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <QStringList>
#include <unistd.h>

namespace corvanta {

namespace {

const char kEngineVariable[] = "CORVANTA_PREVIEW_ENGINE";

QStringList candidates()
{
    const QString override = qEnvironmentVariable(kEngineVariable);
    if (!override.isEmpty())
        return {override};
    const QDir programFolder(QCoreApplication::applicationDirPath());
    return {programFolder.filePath(previewEngineFileName()),
            QDir::cleanPath(programFolder.filePath(QStringLiteral(CORVANTA_PREVIEW_ENGINE_DIR) +
                                                   u'/' + previewEngineFileName()))};
}

} // namespace

QString previewEngineFileName()
{
    return QStringLiteral("corvanta-previewengine.so");
}

QString previewEngineObstacle()
{
    // Chromium will not run as root with its sandbox, and ends the process
    // that asks it to. The preview plays pictures from anywhere on the
    // disk, so it is not run without that protection unless the user turned
    // it off for Qt WebEngine themselves.
    const bool sandboxOff =
        qEnvironmentVariableIntValue("QTWEBENGINE_DISABLE_SANDBOX") == 1 ||
        qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").contains(QLatin1String("--no-sandbox"));
    if (::geteuid() == 0 && !sandboxOff)
        return QCoreApplication::translate(
            "corvanta::PreviewWindow",
            "Corvanta runs as the administrator (root). The browser engine does not run as "
            "root with its protection on, and Corvanta does not turn that protection off for "
            "pictures from anywhere on this computer. Start Corvanta as your own user, or "
            "open the animation in your browser.");
    QString helper = qEnvironmentVariable("QTWEBENGINEPROCESS_PATH");
    if (helper.isEmpty())
        helper = QLibraryInfo::path(QLibraryInfo::LibraryExecutablesPath) +
                 QStringLiteral("/QtWebEngineProcess");
    if (!QFileInfo(helper).isExecutable())
        return QCoreApplication::translate("corvanta::PreviewWindow",
                                           "A part of the browser engine is missing: %1")
            .arg(QDir::toNativeSeparators(helper));
    QString resources = qEnvironmentVariable("QTWEBENGINE_RESOURCES_PATH");
    if (resources.isEmpty())
        resources = QLibraryInfo::path(QLibraryInfo::DataPath) + QStringLiteral("/resources");
    const QString pak = resources + QStringLiteral("/qtwebengine_resources.pak");
    if (!QFileInfo::exists(pak))
        return QCoreApplication::translate("corvanta::PreviewWindow",
                                           "A part of the browser engine is missing: %1")
            .arg(QDir::toNativeSeparators(pak));
    return {};
}

PreviewEngine* loadPreviewEngine(QString* whyNot)
{
    if (qEnvironmentVariable(kEngineVariable) == QLatin1String("none")) {
        if (whyNot)
            *whyNot = QStringLiteral("The preview engine is switched off.");
        return nullptr;
    }
    static PreviewEngine* engine = nullptr;
    if (engine)
        return engine;
    QStringList reasons;
    for (const QString& path : candidates()) {
        if (!QFileInfo::exists(path)) {
            reasons << path + QStringLiteral(": not found");
            continue;
        }
        // The module stays loaded for the rest of the run: its views may
        // live until the program ends.
        QPluginLoader loader(path);
        loader.setLoadHints(QLibrary::PreventUnloadHint);
        if (auto* loaded = qobject_cast<PreviewEngine*>(loader.instance())) {
            engine = loaded;
            return engine;
        }
        reasons << path + QStringLiteral(": ") + loader.errorString();
    }
    if (whyNot)
        *whyNot = reasons.join(u'\n');
    return nullptr;
}

} // namespace corvanta
