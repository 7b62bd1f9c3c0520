// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "animator/imagelistdrops.h"

#include "desktop/desktop.h"
#include "document/animationdocument.h"
#include "document/commands/addimagescommand.h"
#include "document/commands/droprowscommand.h"
#include "document/commands/moverowscommand.h"
#include "model/rowmime.h"
#include "values/values.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QRandomGenerator>
#include <QUrl>

namespace corvanta {

namespace {

// The row of a drag within the list, with the list's mark.
const QString kMovedRowMimeType = QStringLiteral("application/x-corvanta-moved-row");

// How many left-out files the message names one by one.
constexpr int kMostNamed = 20;

} // namespace

ImageListDrops::ImageListDrops(AnimationDocument& document, Desktop& desktop,
                               QWidget* messageParent)
    : m_document(document), m_desktop(desktop), m_messageParent(messageParent)
{
    // The mark joins the process id and a random 64-bit number, so two lists, or two runs of the
    // program, are very unlikely to share one. For example, pid 4312 and random 9876 give
    // "4312:9876", and dragging row 3 then carries "4312:9876:3".
    m_dragMark = QByteArray::number(QCoreApplication::applicationPid()) + ':' +
                 QByteArray::number(QRandomGenerator::global()->generate64());
}

bool ImageListDrops::isImageFileName(const QString& name)
{
    // The suffix is matched in any case of letters. The name must also be longer than the suffix,
    // so ".gif" alone is refused while "A.JPG" (5 characters against 4) is taken.
    for (const char* suffix : {".gif", ".jpg", ".jpeg"}) {
        if (name.endsWith(QLatin1String(suffix), Qt::CaseInsensitive) &&
            name.size() > qsizetype(qstrlen(suffix)))
            return true;
    }
    return false;
}

QMimeData* ImageListDrops::dragData(int row)
{
    // A row outside the list starts no drag and gets no data.
    if (row < 0 || row >= m_document.rowCount())
        return nullptr;
    const ImageEntry& entry = m_document.animation().images().at(row);
    auto* data = new QMimeData;
    // One drag carries three formats: the file name as plain text for other programs, the row as a
    // one-entry rows list for other windows, and the move mark that only this list reads back.
    data->setText(entry.frame);
    data->setData(kImageRowsMimeType, encodeImageRows({entry}));
    data->setData(kMovedRowMimeType, m_dragMark + ':' + QByteArray::number(row));
    return data;
}

int ImageListDrops::movedRow(const QMimeData* data) const
{
    if (!data->hasFormat(kMovedRowMimeType))
        return -1;
    const QByteArray mark = data->data(kMovedRowMimeType);
    // The mark must be followed by its ':' so that only the row number is left to parse. Data from
    // another list or run fails here.
    if (!mark.startsWith(m_dragMark + ':'))
        return -1;
    bool ok = false;
    const int row = mark.mid(m_dragMark.size() + 1).toInt(&ok);
    // The parsed row must still be in the list; a drag whose row has gone since it started counts
    // as no move.
    return ok && row >= 0 && row < m_document.rowCount() ? row : -1;
}

Qt::DropAction ImageListDrops::dropAction(const QMimeData* data) const
{
    if (!data)
        return Qt::IgnoreAction;
    // The move is checked first. A drag from this list also carries rows data, which would
    // otherwise turn it into a copy.
    if (movedRow(data) >= 0)
        return Qt::MoveAction;
    if (data->hasFormat(kImageRowsMimeType) || data->hasUrls())
        return Qt::CopyAction;
    return Qt::IgnoreAction;
}

void ImageListDrops::drop(const QMimeData* data, int row)
{
    if (!data)
        return;
    // Out-of-range rows are pulled into 0..rowCount, where rowCount means after the last row. With
    // 5 rows, -1 becomes 0 and 99 becomes 5.
    row = std::clamp(row, 0, m_document.rowCount());
    const int moved = movedRow(data);
    if (moved >= 0) {
        // Dropped on its own place, in front of itself or of the next row:
        // nothing moves.
        if (m_document.movesRows(moved, 1, row))
            m_document.push(new MoveRowsCommand(m_document, moved, 1, row));
        // Returning here keeps the rows data that the same drag carries from also being inserted
        // as a copy.
        return;
    }
    if (data->hasFormat(kImageRowsMimeType)) {
        RowsRefusal refusal = RowsRefusal::NotRows;
        if (const auto rows = decodeImageRows(data->data(kImageRowsMimeType), &refusal)) {
            // Rows that decode to an empty list add nothing. The drop still ends here, so its URLs
            // are not added either.
            if (!rows->isEmpty())
                m_document.push(new DropRowsCommand(m_document, row, *rows));
            return;
        }
        // A row with a field that does not fit beeps and ends the drop. Any other refusal falls
        // through to the drop's URLs, if it has any.
        if (refusal == RowsRefusal::DoesNotFit) {
            m_desktop.beep();
            return;
        }
    }
    if (data->hasUrls())
        dropFiles(data, row);
}

QString droppedAnimationFile(const QMimeData* data)
{
    if (!data || !data->hasUrls())
        return {};
    // URLs are tried in the order the drop lists them. A .kva name that is remote, missing or a
    // folder is skipped.
    for (const QUrl& url : data->urls()) {
        const QFileInfo file(url.toLocalFile());
        if (url.isLocalFile() && file.isFile() &&
            file.fileName().endsWith(QLatin1String(".kva"), Qt::CaseInsensitive))
            return file.absoluteFilePath();
    }
    return {};
}

void ImageListDrops::dropFiles(const QMimeData* data, int row)
{
    // A .kva file is looked for only when a handler is set. Without one it falls through and is
    // named as left out, since it is no image.
    if (m_animationDropped) {
        const QString animation = droppedAnimationFile(data);
        if (!animation.isEmpty()) {
            m_animationDropped(animation);
            return;
        }
    }
    QVector<ImageEntry> rows;
    QStringList folders;
    QStringList leftOut;
    for (const QUrl& url : data->urls()) {
        // A remote URL cannot be added and is named in the message by its display form.
        if (!url.isLocalFile()) {
            leftOut << url.toDisplayString();
            continue;
        }
        const QFileInfo file(url.toLocalFile());
        // A name no paste would take (one with a line break) is not added,
        // and neither is the rest of the drop.
        if (!fitsRowField(file.fileName())) {
            m_desktop.beep();
            return;
        }
        // Folders, missing files and other suffixes are left out. Only the file name is kept in
        // the row, and its folder goes into `folders` at the same index.
        if (file.isFile() && isImageFileName(file.fileName())) {
            rows.append(ImageEntry{file.fileName(), {}, {}, {}, {}});
            folders << file.absolutePath();
        } else {
            // When the file name is empty, as for a path ending in a separator, the whole path is
            // named instead.
            leftOut << (file.fileName().isEmpty() ? file.filePath() : file.fileName());
        }
    }
    if (!rows.isEmpty()) {
        QStringList names, locations;
        for (qsizetype i = 0; i < rows.size(); ++i) {
            names << rows.at(i).frame;
            // Names and locations stay index-aligned: "a.gif" from folder "C:/pics" gives the
            // location "C:/pics/a.gif".
            locations << QDir(folders.at(i)).filePath(rows.at(i).frame);
        }
        // All the accepted files go in as one command at the drop row, so a single Undo removes
        // them together.
        m_document.push(new AddImagesCommand(m_document, row, names, locations));
    }
    if (leftOut.isEmpty())
        return;
    QString text = QCoreApplication::translate("corvanta::ImageListDrops",
                                               "Only GIF and JPEG files can be added to the image "
                                               "list. These were left out:");
    // At most kMostNamed entries are listed. For example, 25 left out name the first 20, then "and
    // 5 more." through the %n plural.
    for (qsizetype i = 0; i < std::min<qsizetype>(leftOut.size(), kMostNamed); ++i)
        text += kLineEnd + leftOut.at(i);
    if (leftOut.size() > kMostNamed)
        text += kLineEnd + QCoreApplication::translate("corvanta::ImageListDrops", "and %n more.",
                                                       nullptr, int(leftOut.size() - kMostNamed));
    // The message comes even when some files were added, because it only names the ones left out.
    m_desktop.message(m_messageParent, text);
}

void ImageListDrops::showDropRow(int row)
{
    // Every column gets the same drop row, so the mark lines up across all of them.
    for (ImageColumnView* column : m_columns)
        column->setDropRow(row);
}

} // namespace corvanta
