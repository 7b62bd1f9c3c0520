// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include <QAbstractItemModel>
#include <QCache>
#include <QHash>
#include <QIcon>
#include <QStringList>
#include <QThread>

class QAbstractFileIconProvider;
class QFileSystemWatcher;
class QTimer;

namespace corvanta {

class FolderReader;
class ThumbnailLoader;
struct PictureRead;

// The file list of the Animator page: the files of one folder whose names
// match the patterns (such as "*.jpg"; letter case does not matter), sorted
// as a file browser sorts them, numbers by their value. As in a file system
// model, the folder is the one top-level item and its files are the
// folder's children, so a view shows the folder's index as its root, and
// the roles are those of QFileSystemModel (FilePathRole, FileNameRole).
//
// Reading and sorting a folder happen on a thread of their own, so that a
// folder of tens of thousands of files never holds up the window: the first
// files found show at once, the others join them in order once the whole
// folder has been read, and later changes to the folder arrive as rows
// inserted and removed. The model is never reset.
class ImageFolderModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    explicit ImageFolderModel(const QStringList& patterns, QObject* parent = nullptr);
    ~ImageFolderModel() override;

    // Shows the matching files of the folder at path and gives the folder's
    // index. Choosing the folder already shown changes nothing.
    QModelIndex setRootPath(const QString& path);
    QString rootPath() const { return m_folder; }
    // The name of the file at index; "" for the folder or an invalid index.
    QString fileName(const QModelIndex& index) const;
    // Where the files' icons come from (not owned); none gives no icons.
    void setIconProvider(const QAbstractFileIconProvider* provider);
    // Files show a small picture of themselves of this size, read on a
    // thread of its own when a view first asks for it; until then, and for
    // a file that cannot be read as a picture, its icon. A picture too big
    // or too slow to read shows a plain square, and its size as the
    // tooltip. An empty size (the default) shows icons only.
    void setThumbnailSize(QSize size);

    QModelIndex index(int row, int column,
                      const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Files dragged out of the list carry their paths as URLs, as a file
    // manager's do.
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDragActions() const override { return Qt::CopyAction; }

signals:
    // Every matching file of the folder at path is listed, after it was
    // first shown or after it changed.
    void directoryLoaded(const QString& path);

private:
    QModelIndex folderIndex() const;
    void read(bool showFirstFound);
    void listed(quint64 reading, const QString& folder, const QStringList& names, bool complete);
    void removeMissing(const QStringList& names);
    void insertNew(const QStringList& names);
    QIcon iconFor(const QString& name) const;
    struct Thumbnail
    {
        QIcon picture;     // null for a file that gave none
        QSize unshownSize; // of a picture too big or too slow to show
    };
    const Thumbnail* thumbnailFor(const QString& name, int row) const;
    void thumbnailRead(const QString& name, const PictureRead& read);
    void forgetThumbnails();

    QStringList m_patterns;
    QString m_folder;
    QStringList m_files;   // sorted
    quint64 m_reading = 0; // the reading whose results count

    QThread m_thread;
    FolderReader* m_reader = nullptr;
    QFileSystemWatcher* m_watcher = nullptr;
    QTimer* m_changeDelay = nullptr;

    const QAbstractFileIconProvider* m_icons = nullptr;
    mutable QHash<QString, QIcon> m_iconsBySuffix;

    ThumbnailLoader* m_thumbnails = nullptr;
    QIcon m_placeholder;
    // The pictures read so far, the latest 16 MB of them, counted in
    // kilobytes; and the files asked for, with their rows when asked.
    mutable QCache<QString, Thumbnail> m_thumbnailCache{16 * 1024};
    mutable QHash<QString, int> m_thumbnailsAsked;
};

} // namespace corvanta
