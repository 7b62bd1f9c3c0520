// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "publish/publishwords.h"

#include <QCoreApplication>
#include <QDir>

namespace corvanta {

namespace {

QString folderOf(const PublishReport& report)
{
    return QDir::toNativeSeparators(report.folder);
}

} // namespace

QStringList publishSummaryLines(const PublishReport& report, const QLocale& locale)
{
    QString counts =
        QCoreApplication::translate("Publish", "Pictures published: %n.", nullptr, report.pictures);
    if (report.sounds > 0)
        counts += u' ' + QCoreApplication::translate("Publish", "Sounds published: %n.", nullptr,
                                                     report.sounds);
    //: %1 and %2 are sizes such as "1.2 MiB".
    const QString sizes =
        QCoreApplication::translate("Publish", "%1 written for %2 of pictures and sounds.")
            .arg(locale.formattedDataSize(report.bytesWritten, 1),
                 locale.formattedDataSize(report.sourceBytes, 1));
    return {
        QCoreApplication::translate("Publish", "The animation is published in the folder \"%1\".")
            .arg(folderOf(report)),
        counts, sizes};
}

QString missingPicturesText(const QVector<MissingPicture>& missing)
{
    //: %1 is a count; the places looked at follow, one a line.
    return QCoreApplication::translate(
               "Publish", "The animation was not published: %1 of its pictures cannot be found. "
                          "Find them with Find Missing Pictures... on the Animator page, or "
                          "take them out of the image list, then publish again. Looked for:")
               .arg(missing.size()) +
           u'\n' + missingPictureList(missing);
}

QString publishFailureText(const PublishReport& report)
{
    using Failure = PublishReport::Failure;
    const QString& path = report.failurePath;
    const QString& reason = report.failureReason;
    switch (report.failure) {
    case Failure::None:
        return {};
    case Failure::NoFolder:
        return QCoreApplication::translate("Publish", "No folder to publish to was given.");
    case Failure::NotAFolder:
        return reason.isEmpty()
                   ? QCoreApplication::translate("Publish", "%1 is a file, not a folder.").arg(path)
                   //: %2 says what it is: "a FIFO (named pipe)".
                   : QCoreApplication::translate("Publish", "%1 is %2, not a folder.")
                         .arg(path, reason);
    case Failure::DanglingLink:
        return QCoreApplication::translate("Publish", "%1 is a link to %2, which does not exist.")
            .arg(path, reason);
    case Failure::ForeignPage:
        return QCoreApplication::translate(
            "Publish", "The folder holds an index.html that Corvanta did not write, or that was "
                       "changed since it was published; publish to another folder or move that "
                       "file away.");
    case Failure::CannotWrite:
        //: %1 is a path, %2 the system's reason.
        return reason.isEmpty()
                   ? QCoreApplication::translate("Publish", "%1 cannot be written.").arg(path)
                   : QCoreApplication::translate("Publish", "%1 cannot be written: %2")
                         .arg(path, reason);
    case Failure::OutOfMemory:
        return QCoreApplication::translate("Publish",
                                           "There was not enough memory to publish the animation.");
    case Failure::MissingPictures:
        return missingPicturesText(report.missing);
    }
    return {};
}

QStringList publishNoteLines(const PublishReport& report)
{
    using Kind = PublishNote::Kind;
    QStringList lines;
    for (const PublishNote& note : report.notes) {
        const QString& path = note.path;
        const QString name = path.section(QDir::separator(), -1);
        switch (note.kind) {
        case Kind::Missing:
            lines << QCoreApplication::translate("Publish",
                                                 "%1: not found; the page names it all the same.")
                         .arg(path);
            break;
        case Kind::NotRegular:
            //: %2 says what it is: "a FIFO (named pipe)".
            lines << QCoreApplication::translate("Publish",
                                                 "%1 is %2, not a file; it was not published.")
                         .arg(path, note.detail);
            break;
        case Kind::Private:
            lines << QCoreApplication::translate(
                         "Publish", "%1 is readable by you alone; it was not published.")
                         .arg(name);
            break;
        case Kind::NotAPicture:
            lines << QCoreApplication::translate(
                         "Publish", "%1 is not a picture that can be read; it was not published.")
                         .arg(path);
            break;
        case Kind::NotASound:
            lines << QCoreApplication::translate(
                         "Publish", "%1 is not a sound that browsers play; it was not published.")
                         .arg(path);
            break;
        case Kind::TooBig:
            lines << (note.detail.isEmpty()
                          ? QCoreApplication::translate(
                                "Publish", "%1 is too large to read safely; it was not published.")
                                .arg(path)
                          //: %2 is the picture's size: "20000 x 20000".
                          : QCoreApplication::translate(
                                "Publish",
                                "%1 (%2 pixels) is too large to read safely; it was not published.")
                                .arg(path, note.detail));
            break;
        case Kind::TooSlow:
            lines << QCoreApplication::translate("Publish",
                                                 "%1 took too long to read; it was not published.")
                         .arg(path);
            break;
        case Kind::Changed:
            lines << QCoreApplication::translate(
                         "Publish",
                         "%1 changed while it was read; it was not published. Publish again once "
                         "it is complete.")
                         .arg(path);
            break;
        case Kind::Unreadable:
            lines << QCoreApplication::translate("Publish", "%1 cannot be read: %2")
                         .arg(path, note.detail);
            break;
        case Kind::LeftAlone:
            lines << QCoreApplication::translate(
                         "Publish",
                         "%1 is named by the folder's list of published files, but Corvanta "
                         "cannot tell it from a file of yours; it was left as it is.")
                         .arg(name);
            break;
        }
    }
    return lines;
}

QString publishUndescribedLine(const PublishReport& report)
{
    if (report.undescribed.isEmpty())
        return {};
    return QCoreApplication::translate(
        "Publish", "Pictures without a text alternative, marked decorative: %n.", nullptr,
        int(report.undescribed.size()));
}

QString publishCancelledText(const PublishReport& report)
{
    return QCoreApplication::translate(
               "Publish", "Publishing was stopped. The page in the folder \"%1\" is as it was.")
        .arg(folderOf(report));
}

} // namespace corvanta
