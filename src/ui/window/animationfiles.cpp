// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "window/animationfiles.h"

#include "desktop/desktop.h"
#include "desktop/keptstate.h"
#include "document/animationdocument.h"
#include "values/values.h"
#include "widgets/savefilename.h"

#include <QFileInfo>
#include <QHash>
#include <QWidget>
#include <optional>

namespace corvanta {

namespace {

// The two filters of the file dialogs: Save Animation (and the window's
// save keys) offer the first, Load Animation and the saves offered before
// Load, New and leaving the second.
QString saveFilter()
{
    return AnimationFiles::tr("All Files (*.*)|*.*|Corvanta Animation (*.kva)|*.kva");
}

QString loadFilter()
{
    return AnimationFiles::tr("All Files (*.*)|*.*|Vessany Animation (*.kva)|*.kva");
}

} // namespace

AnimationFiles::AnimationFiles(AnimationDocument& document, Desktop& desktop, QWidget* window)
    : QObject(window), m_document(document), m_desktop(desktop), m_window(window)
{
    setObjectName(QStringLiteral("AnimationFiles"));
}

// Asked before Load Animation and before opening an animation dropped on the
// window.
QString AnimationFiles::saveBeforeLoadingQuestion() const
{
    return tr("Do you want to save this animation before loading another one?");
}

void AnimationFiles::loadAnimation()
{
    if (!offerToSave(saveBeforeLoadingQuestion()))
        return;
    const KeptState kept(m_desktop.settings());
    Desktop::FileRequest request;
    request.title = tr("Load Animation");
    request.filter = loadFilter();
    request.selectedFilter = 1;
    request.directory = kept.animationFolder();
    request.history = kept.recentAnimations();
    const std::optional<QString> path = m_desktop.openFileName(m_window, request);
    if (path)
        openAnimation(*path);
}

void AnimationFiles::openAnimation(const QString& path)
{
    // The page's boxes follow the new settings and run their checks, so a
    // stored width or height of 0 or less is reported here.
    QString error;
    RecordRefusal refusal = RecordRefusal::Unreadable;
    if (!m_document.load(path, &error, &refusal)) {
        // The refusals of a file too large or not text say themselves that
        // it was not loaded.
        if (refusal == RecordRefusal::Unreadable || refusal == RecordRefusal::TooManyRows)
            error = tr("The animation was not loaded.") + kLineEnd + kLineEnd + error;
        m_desktop.message(m_window, error);
        return;
    }
    KeptState(m_desktop.settings()).noteAnimation(path);
    emit animationOpened();
}

void AnimationFiles::openDroppedAnimation(const QString& path)
{
    QMetaObject::invokeMethod(
        this,
        [this, path] {
            if (offerToSave(saveBeforeLoadingQuestion()))
                openAnimation(path);
        },
        Qt::QueuedConnection);
}

void AnimationFiles::newAnimation()
{
    if (!offerToSave(tr("Do you want to save this animation before starting a new one?")))
        return;
    m_document.newAnimation();
}

bool AnimationFiles::mayLeave()
{
    return offerToSave(tr("Do you want to save this animation before exiting?"));
}

bool AnimationFiles::offerToSave(const QString& question)
{
    if (!m_document.isModified())
        return true;
    switch (m_desktop.ask(m_window, kWindowCaption, question)) {
    case Desktop::Answer::Yes:
        return saveRecord(loadFilter());
    case Desktop::Answer::No:
        return true;
    case Desktop::Answer::Cancel:
        break;
    }
    return false;
}

namespace {

// The folder most of the animation's pictures were picked from; "" when no
// picture keeps its place.
QString picturesFolder(const Animation& animation)
{
    QHash<QString, int> counts;
    QString most;
    for (const ImageEntry& row : animation.images()) {
        if (row.frameLocation.isEmpty())
            continue;
        const QString folder = QFileInfo(row.frameLocation).absolutePath();
        const int count = ++counts[folder];
        if (most.isEmpty() || count > counts.value(most))
            most = folder;
    }
    return most;
}

} // namespace

bool AnimationFiles::saveRecord(const QString& filter)
{
    // The dialog starts on the animation's own file, so that Enter saves
    // over it; a new animation starts in the folder its pictures were
    // picked from, so that it is saved beside them (and moves with them),
    // else where the last one was.
    const KeptState kept(m_desktop.settings());
    Desktop::FileRequest request;
    request.title = tr("Save Animation");
    request.filter = filter;
    request.selectedFilter = 1;
    request.initialName = m_document.filePath();
    const QString pictures = picturesFolder(m_document.animation());
    request.directory =
        !pictures.isEmpty() && QFileInfo(pictures).isDir() ? pictures : kept.animationFolder();
    request.history = kept.recentAnimations();
    // A name typed without an extension gets the animation's own, so that
    // Load finds the file again.
    request.defaultSuffix = QStringLiteral("kva");
    const std::optional<QString> path = chooseSaveFileName(m_desktop, m_window, request);
    return path && writeRecord(*path);
}

bool AnimationFiles::writeRecord(const QString& path)
{
    QString error;
    if (!m_document.save(path, &error)) {
        m_desktop.message(m_window,
                          tr("The animation was not saved.") + kLineEnd + kLineEnd + error);
        return false;
    }
    KeptState(m_desktop.settings()).noteAnimation(path);
    return true;
}

void AnimationFiles::saveToOwnFile()
{
    const QString path = m_document.filePath();
    if (path.isEmpty())
        saveRecord(saveFilter());
    else
        writeRecord(path);
}

void AnimationFiles::saveUnderNewName()
{
    saveRecord(saveFilter());
}

} // namespace corvanta
