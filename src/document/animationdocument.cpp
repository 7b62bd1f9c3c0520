#include "document/animationdocument.h"

namespace corvanta {

AnimationDocument::AnimationDocument(QObject* parent) : AnimationModel(parent) {}

bool AnimationDocument::load(const QString& path, QString* error, RecordRefusal* refusal)
{
    std::optional<AnimationRecord> record = readAnimationRecord(path, error, refusal);
    if (!record)
        return false;
    replaceAll(record->settings, std::move(record->rows));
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
