// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "animator/publishaction.h"

#include "desktop/desktop.h"
#include "document/animationdocument.h"
#include "locations/locations.h"
#include "model/outputproblems.h"
#include "publish/publishwords.h"

#include <QDir>
#include <QFileInfo>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <exception>

namespace corvanta {

namespace {

// A report lists at most this many notes and undescribed pictures; a
// thousand of them would make a message box taller than any screen.
constexpr int kListedAtMost = 10;

// How often the progress bar reads the worker's count.
constexpr int kProgressPollMs = 100;

} // namespace

// One publication: what the worker thread and the window share. The worker
// writes `report` before it ends; the window reads it only after the
// thread's end, so it needs no lock.
struct PublishAction::Run
{
    QString folder;
    std::atomic_bool cancel{false};
    std::atomic_int done{0};
    std::atomic_int total{0};
    PublishReport report;
};

PublishAction::PublishAction(AnimationDocument& document, Desktop& desktop,
                             FolderSource pictureFolder, QWidget* page)
    : QObject(page), m_document(document), m_desktop(desktop), m_page(page),
      m_pictureFolder(std::move(pictureFolder)), m_publisher(&publishAnimation)
{
    setObjectName(QStringLiteral("PublishAction"));
    m_publishButton = new QPushButton(tr("Publish..."), page);
    m_publishButton->setObjectName(QStringLiteral("PublishButton"));
    m_publishButton->setToolTip(
        tr("Write the animation as a folder for the web: the page with its pictures and sounds"));
    connect(m_publishButton, &QPushButton::clicked, this, &PublishAction::publish);

    m_delay = new QTimer(this);
    m_delay->setSingleShot(true);
    connect(m_delay, &QTimer::timeout, this, &PublishAction::showProgress);
    m_poll = new QTimer(this);
    m_poll->setInterval(kProgressPollMs);
    connect(m_poll, &QTimer::timeout, this, &PublishAction::updateProgress);
}

PublishAction::~PublishAction()
{
    if (m_thread) {
        m_run->cancel = true;
        m_thread->wait();
        delete m_thread;
    }
}

void PublishAction::publish()
{
    if (isRunning())
        return;
    // The page must be able to show the pictures at a size, as for HTML5.
    const QString problem = animationWebProblem(m_document.animation());
    if (!problem.isEmpty()) {
        m_desktop.message(m_page, problem);
        return;
    }
    // Nothing is published from a guess: every picture must be found.
    const QString base = m_document.filePath().isEmpty() && m_pictureFolder
                             ? m_pictureFolder()
                             : m_document.baseFolder();
    const QVector<MissingPicture> missing = missingPictures(m_document.animation(), base);
    if (!missing.isEmpty() && !isWebFolder(m_document.settings().frameDir)) {
        m_desktop.message(m_page, missingPicturesText(missing));
        return;
    }
    Desktop::FileRequest ask;
    ask.title = tr("Publish to Folder");
    ask.directory = startFolder();
    const std::optional<QString> folder = m_desktop.folderName(m_page, ask);
    if (!folder || folder->isEmpty())
        return;
    m_lastFolder = *folder;

    PublishRequest request;
    request.animation = m_document.animation();
    request.folder = *folder;
    // Relative picture names are found beside the animation's file. An
    // animation not saved yet has its pictures in the folder the file list
    // shows, so the engine is given a file there (not read; named as the
    // page of an unsaved animation is titled).
    request.recordPath = m_document.filePath();
    if (request.recordPath.isEmpty() && m_pictureFolder)
        request.recordPath = QDir(m_pictureFolder()).filePath(QStringLiteral("Animation.kva"));
    start(std::move(request));
}

QString PublishAction::startFolder() const
{
    if (!m_lastFolder.isEmpty())
        return m_lastFolder;
    if (!m_document.filePath().isEmpty())
        return QFileInfo(m_document.filePath()).absolutePath();
    return m_pictureFolder ? m_pictureFolder() : QString();
}

void PublishAction::start(PublishRequest request)
{
    m_run = std::make_shared<Run>();
    m_run->folder = request.folder;
    m_publishButton->setEnabled(false);

    m_thread =
        QThread::create([run = m_run, publisher = m_publisher, request = std::move(request)] {
            PublishProgress progress;
            progress.progress = [run](int done, int total) {
                run->total = total;
                run->done = done;
            };
            progress.cancel = &run->cancel;
            try {
                run->report = publisher(request, progress);
            } catch (const std::exception&) {
                // Out of memory on a huge picture, most likely; the engine
                // leaves the old folder as it was.
                run->report = PublishReport();
                run->report.folder = run->folder;
                run->report.failure = PublishReport::Failure::OutOfMemory;
            }
        });
    connect(m_thread, &QThread::finished, this, &PublishAction::end);
    m_delay->start(kProgressDelayMs);
    m_thread->start();
}

void PublishAction::showProgress()
{
    // A worker that is done but whose end has not been handled yet needs no
    // bar.
    if (!m_run || m_thread->isFinished())
        return;
    auto* dialog = new QProgressDialog(m_page);
    dialog->setObjectName(QStringLiteral("PublishProgress"));
    dialog->setWindowTitle(tr("Publish"));
    dialog->setCancelButtonText(tr("Cancel"));
    // The bar is set directly: the dialog's own setValue() runs the event
    // loop when the dialog is modal, which could end the run under it.
    auto* bar = new QProgressBar(dialog);
    bar->setObjectName(QStringLiteral("PublishProgressBar"));
    dialog->setBar(bar);
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    dialog->setWindowModality(Qt::WindowModal);
    // Cancel asks the worker to stop; the dialog stays until it has.
    disconnect(dialog, &QProgressDialog::canceled, dialog, &QProgressDialog::cancel);
    connect(dialog, &QProgressDialog::canceled, this, &PublishAction::cancel);
    m_progress = dialog;
    updateProgress();
    dialog->show();
    m_poll->start();
}

void PublishAction::updateProgress()
{
    if (!m_run || !m_progress)
        return;
    auto* bar = m_progress->findChild<QProgressBar*>(QStringLiteral("PublishProgressBar"));
    const int total = m_run->total;
    const int done = std::clamp(int(m_run->done), 0, std::max(total, 0));
    if (m_run->cancel) {
        m_progress->setLabelText(tr("Stopping..."));
    } else if (total > 0) {
        m_progress->setLabelText(tr("Publishing the animation to %1...\nPictures done: %2 of %3")
                                     .arg(QDir::toNativeSeparators(m_run->folder))
                                     .arg(done)
                                     .arg(total));
    } else {
        m_progress->setLabelText(
            tr("Publishing the animation to %1...").arg(QDir::toNativeSeparators(m_run->folder)));
    }
    // Until the worker says how many pictures there are, the bar just
    // shows that it works.
    bar->setRange(0, total > 0 ? total : 0);
    if (total > 0)
        bar->setValue(done);
}

void PublishAction::cancel()
{
    if (!m_run)
        return;
    m_run->cancel = true;
    if (m_progress) {
        if (auto* button = m_progress->findChild<QPushButton*>())
            button->setEnabled(false);
    }
    updateProgress();
}

void PublishAction::end()
{
    if (!m_run)
        return;
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    m_delay->stop();
    m_poll->stop();
    const std::shared_ptr<Run> run = std::move(m_run);
    if (m_progress) {
        m_progress->hide();
        m_progress->deleteLater();
    }
    m_publishButton->setEnabled(true);
    if (run->report.folder.isEmpty())
        run->report.folder = run->folder;
    m_desktop.message(m_page, reportText(run->report, run->folder));
    emit finished();
}

QString PublishAction::reportText(const PublishReport& report, const QString& folder) const
{
    // A finished publication counts even when Cancel came too late to stop
    // it: the folder holds it.
    if (!report.ok && report.cancelled)
        return publishCancelledText(report);

    QStringList text;
    if (report.ok) {
        text << publishSummaryLines(report);
    } else {
        text << tr("The animation could not be published in the folder \"%1\".")
                    .arg(QDir::toNativeSeparators(folder));
        const QString reason = publishFailureText(report);
        text << (reason.isEmpty() ? tr("The reason is not known.") : reason);
    }
    const auto listed = [&text](const QStringList& items, const QString& indent) {
        for (qsizetype i = 0; i < std::min<qsizetype>(items.size(), kListedAtMost); ++i)
            text << indent + items.at(i);
        if (items.size() > kListedAtMost)
            text << indent + tr("and %n more", nullptr, int(items.size() - kListedAtMost));
    };
    listed(publishNoteLines(report), QString());
    if (report.ok && !report.undescribed.isEmpty()) {
        text << tr("These pictures have no description for people who cannot see them, so the "
                   "page treats them as decoration:");
        listed(report.undescribed, QStringLiteral("    "));
    }
    return text.join(u'\n');
}

} // namespace corvanta
