#include "previewloader.h"

#include "previewengine.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>
#include <QStringList>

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
