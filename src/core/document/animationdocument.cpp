#include "document/animationdocument.h"

#include "recordfile/recordfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace corvanta {

AnimationDocument::AnimationDocument(QObject* parent) : AnimationModel(parent) {}

bool AnimationDocument::load(const QString& path, QString* error)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("\"%1\" cannot be read: %2")
                         .arg(QDir::toNativeSeparators(path),
                              QFileInfo::exists(path) && !QFileInfo(path).isFile()
                                  ? QStringLiteral("it is not a file")
                                  : file.errorString());
        return false;
    }
    AnimationRecord record = readAnimationRecord(path);
    replaceAll(record.settings, std::move(record.rows));
    setFilePath(path);
    setModified(false);
    return true;
}

bool AnimationDocument::save(const QString& path, QString* error)
{
    if (!writeAnimationRecord(path, animation(), error))
        return false;
    setFilePath(path);
    setModified(false);
    return true;
}

void AnimationDocument::newAnimation()
{
    reset();
    setFilePath({});
    setModified(false);
}

void AnimationDocument::setFilePath(const QString& path)
{
    if (m_filePath == path)
        return;
    m_filePath = path;
    emit filePathChanged(path);
}

} // namespace corvanta
