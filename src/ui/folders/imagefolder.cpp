// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "folders/imagefolder.h"

#include "folders/folderreader.h"
#include "folders/thumbnails.h"

#include <QAbstractFileIconProvider>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QFileSystemWatcher>
#include <QMimeData>
#include <QPixmap>
#include <QSet>
#include <QTimer>
#include <QUrl>
#include <algorithm>

namespace corvanta {

namespace {

// What an index's internal id says it stands for.
constexpr quintptr kFolderItem = 1;
constexpr quintptr kFileItem = 2;

// Changes to a folder often come in bursts (a copy of many files); they are
// taken in together after this pause.
constexpr int kChangeDelayMs = 200;
// Beyond this many separate places to insert rows, the list is replaced in
// two steps instead: every insertion moves the rows after it.
constexpr int kMostInsertRuns = 64;

} // namespace

ImageFolderModel::ImageFolderModel(const QStringList& patterns, QObject* parent)
    : QAbstractItemModel(parent), m_patterns(patterns)
{
    m_thread.setObjectName(QStringLiteral("ImageFolderReader"));
}

ImageFolderModel::~ImageFolderModel()
{
    // The picture reader stops the picture it is reading, while the rows it
    // would report to are still there.
    delete m_thumbnails;
    m_thumbnails = nullptr;
    if (m_reader) {
        m_reader->want(0);
        m_thread.quit();
        m_thread.wait();
        delete m_reader;
    }
}

QModelIndex ImageFolderModel::setRootPath(const QString& path)
{
    const QString folder = QDir::cleanPath(path);
    if (!m_folder.isEmpty() && folder == m_folder)
        return folderIndex();

    if (m_folder.isEmpty()) {
        beginInsertRows({}, 0, 0);
        m_folder = folder;
        endInsertRows();
    } else {
        if (!m_files.isEmpty()) {
            beginRemoveRows(folderIndex(), 0, int(m_files.size()) - 1);
            m_files.clear();
            endRemoveRows();
        }
        m_folder = folder;
        emit dataChanged(folderIndex(), folderIndex());
    }
    m_iconsBySuffix.clear();
    forgetThumbnails();

    if (!m_watcher) {
        m_watcher = new QFileSystemWatcher(this);
        m_changeDelay = new QTimer(this);
        m_changeDelay->setSingleShot(true);
        m_changeDelay->setInterval(kChangeDelayMs);
        connect(m_changeDelay, &QTimer::timeout, this, [this] { read(false); });
        connect(m_watcher, &QFileSystemWatcher::directoryChanged, this,
                [this](const QString& changed) {
                    if (QDir::cleanPath(changed) == m_folder)
                        m_changeDelay->start();
                });
    }
    m_changeDelay->stop();
    if (!m_watcher->directories().isEmpty())
        m_watcher->removePaths(m_watcher->directories());
    if (QFileInfo(m_folder).isDir())
        m_watcher->addPath(m_folder);

    read(true);
    return folderIndex();
}

QString ImageFolderModel::fileName(const QModelIndex& index) const
{
    if (!index.isValid() || index.internalId() != kFileItem || index.row() >= m_files.size())
        return {};
    return m_files.at(index.row());
}

void ImageFolderModel::setIconProvider(const QAbstractFileIconProvider* provider)
{
    m_icons = provider;
    m_iconsBySuffix.clear();
}

QModelIndex ImageFolderModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column != 0 || row < 0)
        return {};
    if (!parent.isValid())
        return row == 0 && !m_folder.isEmpty() ? createIndex(0, 0, kFolderItem) : QModelIndex();
    if (parent.internalId() == kFolderItem && row < m_files.size())
        return createIndex(row, 0, kFileItem);
    return {};
}

QModelIndex ImageFolderModel::parent(const QModelIndex& child) const
{
    if (child.isValid() && child.internalId() == kFileItem)
        return folderIndex();
    return {};
}

int ImageFolderModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return m_folder.isEmpty() ? 0 : 1;
    if (parent.internalId() == kFolderItem)
        return int(m_files.size());
    return 0;
}

int ImageFolderModel::columnCount(const QModelIndex& parent) const
{
    Q_UNUSED(parent);
    return 1;
}

QVariant ImageFolderModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.column() != 0)
        return {};
    if (index.internalId() == kFolderItem) {
        switch (role) {
        case Qt::DisplayRole:
        case QFileSystemModel::FileNameRole: {
            const QString name = QFileInfo(m_folder).fileName();
            return name.isEmpty() ? m_folder : name;
        }
        case QFileSystemModel::FilePathRole:
            return m_folder;
        }
        return {};
    }
    if (index.row() >= m_files.size())
        return {};
    const QString& name = m_files.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case QFileSystemModel::FileNameRole:
        return name;
    case QFileSystemModel::FilePathRole:
        return QDir(m_folder).filePath(name);
    case Qt::DecorationRole:
        if (m_thumbnails) {
            const Thumbnail* thumbnail = thumbnailFor(name, index.row());
            if (thumbnail && !thumbnail->picture.isNull())
                return thumbnail->picture;
        }
        return iconFor(name);
    case Qt::ToolTipRole:
        // The whole name, which the list may show shortened; and the size of
        // a picture too big or too slow to show.
        if (const Thumbnail* thumbnail = m_thumbnailCache.object(name);
            thumbnail && thumbnail->unshownSize.isValid())
            return QString(name + QLatin1Char('\n') + pictureSizeText(thumbnail->unshownSize));
        return name;
    }
    return {};
}

Qt::ItemFlags ImageFolderModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    if (index.internalId() == kFolderItem)
        return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled |
           Qt::ItemNeverHasChildren;
}

QStringList ImageFolderModel::mimeTypes() const
{
    return {QStringLiteral("text/uri-list")};
}

QMimeData* ImageFolderModel::mimeData(const QModelIndexList& indexes) const
{
    QModelIndexList files;
    for (const QModelIndex& index : indexes) {
        if (index.isValid() && index.internalId() == kFileItem && index.row() < m_files.size())
            files << index;
    }
    if (files.isEmpty())
        return nullptr;
    // In the list's order, whatever order they were chosen in.
    std::sort(files.begin(), files.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QList<QUrl> urls;
    for (const QModelIndex& index : files)
        urls << QUrl::fromLocalFile(QDir(m_folder).filePath(m_files.at(index.row())));
    auto* data = new QMimeData;
    data->setUrls(urls);
    return data;
}

QModelIndex ImageFolderModel::folderIndex() const
{
    return m_folder.isEmpty() ? QModelIndex() : createIndex(0, 0, kFolderItem);
}

void ImageFolderModel::read(bool showFirstFound)
{
    if (!m_reader) {
        m_reader = new FolderReader(m_patterns);
        m_reader->moveToThread(&m_thread);
        connect(m_reader, &FolderReader::listed, this, &ImageFolderModel::listed);
        m_thread.start();
    }
    const quint64 reading = ++m_reading;
    m_reader->want(reading);
    QMetaObject::invokeMethod(
        m_reader,
        [reader = m_reader, reading, folder = m_folder, showFirstFound] {
            reader->read(reading, folder, showFirstFound);
        },
        Qt::QueuedConnection);
}

void ImageFolderModel::listed(quint64 reading, const QString& folder, const QStringList& names,
                              bool complete)
{
    if (reading != m_reading)
        return;
    // A first part of a reading says nothing about what is missing.
    if (complete)
        removeMissing(names);
    insertNew(names);
    if (complete)
        emit directoryLoaded(folder);
}

// Removes the rows whose files are not among names, a run of neighbours at
// a time, from the last row up.
void ImageFolderModel::removeMissing(const QStringList& names)
{
    if (m_files.isEmpty())
        return;
    const QSet<QString> present(names.cbegin(), names.cend());
    const QModelIndex folder = folderIndex();
    for (qsizetype last = m_files.size() - 1; last >= 0;) {
        if (present.contains(m_files.at(last))) {
            --last;
            continue;
        }
        qsizetype first = last;
        while (first > 0 && !present.contains(m_files.at(first - 1)))
            --first;
        beginRemoveRows(folder, int(first), int(last));
        m_files.remove(first, last - first + 1);
        endRemoveRows();
        last = first - 1;
    }
}

// Inserts the names that are not rows yet. The rows are in the order of
// names already (both come sorted alike), so the new ones go in as runs
// between the rows that stay.
void ImageFolderModel::insertNew(const QStringList& names)
{
    const QModelIndex folder = folderIndex();
    // Whether names[i] is the row at row.
    const auto isRow = [this, &names](qsizetype i, qsizetype row) {
        return row < m_files.size() && names.at(i) == m_files.at(row);
    };
    int runs = 0;
    qsizetype matched = 0;
    bool inRun = false;
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (isRow(i, matched)) {
            ++matched;
            inRun = false;
        } else if (!inRun) {
            ++runs;
            inRun = true;
        }
    }
    if (runs == 0 && matched == m_files.size())
        return;
    // Rows that are not among names in the same order would be a fault of
    // the reading; the list is then replaced as a whole.
    const bool replace = runs > kMostInsertRuns || matched != m_files.size();
    if (replace && !m_files.isEmpty()) {
        beginRemoveRows(folder, 0, int(m_files.size()) - 1);
        m_files.clear();
        endRemoveRows();
    }
    if (names.isEmpty())
        return;
    if (m_files.isEmpty()) {
        beginInsertRows(folder, 0, int(names.size()) - 1);
        m_files = names;
        endInsertRows();
        return;
    }
    qsizetype i = 0;
    qsizetype row = 0;
    while (i < names.size()) {
        if (isRow(i, row)) {
            ++i;
            ++row;
            continue;
        }
        qsizetype end = i;
        while (end < names.size() && !isRow(end, row))
            ++end;
        const qsizetype count = end - i;
        beginInsertRows(folder, int(row), int(row + count - 1));
        m_files.insert(row, count, QString());
        std::copy(names.cbegin() + i, names.cbegin() + end, m_files.begin() + row);
        endInsertRows();
        row += count;
        i = end;
    }
}

QIcon ImageFolderModel::iconFor(const QString& name) const
{
    if (!m_icons)
        return {};
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString suffix = dot < 0 ? QString() : name.mid(dot + 1).toLower();
    auto found = m_iconsBySuffix.constFind(suffix);
    if (found == m_iconsBySuffix.cend())
        found =
            m_iconsBySuffix.insert(suffix, m_icons->icon(QFileInfo(QDir(m_folder).filePath(name))));
    return *found;
}

void ImageFolderModel::setThumbnailSize(QSize size)
{
    forgetThumbnails();
    delete m_thumbnails;
    m_thumbnails = nullptr;
    if (size.isEmpty())
        return;
    m_thumbnails = new ThumbnailLoader(size, true, this);
    m_placeholder = QIcon(QPixmap::fromImage(placeholderPicture(size)));
    connect(m_thumbnails, &ThumbnailLoader::ready, this, &ImageFolderModel::thumbnailRead);
}

// The file's picture when it has been read; else it is asked for (once)
// and none is given yet.
const ImageFolderModel::Thumbnail* ImageFolderModel::thumbnailFor(const QString& name,
                                                                  int row) const
{
    if (const Thumbnail* thumbnail = m_thumbnailCache.object(name))
        return thumbnail;
    if (!m_thumbnailsAsked.contains(name)) {
        m_thumbnailsAsked.insert(name, row);
        m_thumbnails->request(QDir(m_folder).filePath(name), name);
    }
    return nullptr;
}

void ImageFolderModel::thumbnailRead(const QString& name, const PictureRead& read)
{
    const auto asked = m_thumbnailsAsked.constFind(name);
    if (asked == m_thumbnailsAsked.cend())
        return;
    int row = *asked;
    m_thumbnailsAsked.erase(asked);
    auto* thumbnail = new Thumbnail;
    QList<int> roles{Qt::DecorationRole};
    switch (read.outcome) {
    case PictureRead::Outcome::Shown:
        thumbnail->picture = QIcon(QPixmap::fromImage(read.picture));
        break;
    case PictureRead::Outcome::TooBig:
    case PictureRead::Outcome::TooSlow:
        thumbnail->picture = m_placeholder;
        if (read.fullSize.isValid()) {
            thumbnail->unshownSize = read.fullSize;
            roles << Qt::ToolTipRole;
        }
        break;
    case PictureRead::Outcome::Unreadable:
        break;
    }
    m_thumbnailCache.insert(name, thumbnail,
                            std::max<qsizetype>(1, read.picture.sizeInBytes() / 1024));
    // Rows move as files come and go; the row asked for is checked first.
    if (row >= m_files.size() || m_files.at(row) != name)
        row = int(m_files.indexOf(name));
    if (row < 0)
        return;
    const QModelIndex changed = index(row, 0, folderIndex());
    emit dataChanged(changed, changed, roles);
}

void ImageFolderModel::forgetThumbnails()
{
    m_thumbnailCache.clear();
    m_thumbnailsAsked.clear();
    if (m_thumbnails)
        m_thumbnails->forgetRequests();
}

} // namespace corvanta
