#pragma once

#include "model/animationmodel.h"
#include "recordfile/recordfile.h"

#include <QString>

namespace corvanta {

// The animation as a document: the item model over its rows and settings,
// the record file it was last loaded from or saved to, and whether it holds
// changes that file does not. Only the document marks itself unchanged, and
// only after a Load, a successful save or New Animation; every edit marks
// it changed.
class AnimationDocument : public AnimationModel
{
    Q_OBJECT

public:
    explicit AnimationDocument(QObject* parent = nullptr);

    // Reads the record file at path and takes its settings and rows; the
    // document then belongs to path and is unchanged. Gives false and sets
    // *error to the reason (and *refusal to its kind) when the file cannot
    // be read; nothing changes then.
    bool load(const QString& path, QString* error = nullptr, RecordRefusal* refusal = nullptr);

    // Writes the animation's record to path; the document then belongs to
    // path and is unchanged. Gives false and sets *error to the reason when
    // the file cannot be written; the document keeps its changes and its
    // file then, and any earlier file at path is left as it was.
    bool save(const QString& path, QString* error = nullptr);

    // New Animation: every row removed and the folders, width and height
    // emptied (the loop text stays); the document belongs to no file and is
    // unchanged.
    void newAnimation();

    // The record file the document was last loaded from or saved to; ""
    // when none.
    QString filePath() const { return m_filePath; }

signals:
    void filePathChanged(const QString& path);

private:
    void setFilePath(const QString& path);

    QString m_filePath;
};

} // namespace corvanta
