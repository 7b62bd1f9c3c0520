// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include "publish/publish.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class QProgressDialog;
class QPushButton;
class QThread;
class QTimer;
class QWidget;

namespace corvanta {

class AnimationDocument;
class Desktop;

// "Publish...": writes the animation as a folder that works wherever it is
// copied (the page, its pictures and sounds). The button asks for a folder,
// publishes on a thread of its own, shows a progress bar with Cancel in the
// window once that takes longer than a moment, and then reports what was
// written, or why nothing was, in a message box.
class PublishAction : public QObject
{
    Q_OBJECT

public:
    // Does the publishing; publishAnimation unless a test gives another.
    // Runs on the worker thread.
    using Publisher = std::function<PublishReport(const PublishRequest&, const PublishProgress&)>;
    // The folder whose pictures an animation without a file of its own
    // uses: the folder the file list shows.
    using FolderSource = std::function<QString()>;

    // The page places button() in its own layout and tab order.
    PublishAction(AnimationDocument& document, Desktop& desktop, FolderSource pictureFolder,
                  QWidget* page);
    // Stops a publication under way and waits for it, so that its thread
    // never outlives the window; the engine leaves the folder as it was.
    ~PublishAction() override;

    void setPublisher(Publisher publisher) { m_publisher = std::move(publisher); }
    QPushButton* button() const { return m_publishButton; }
    bool isRunning() const { return m_run != nullptr; }

    // How long a publication runs before the progress bar shows.
    static constexpr int kProgressDelayMs = 400;

signals:
    // A publication ended and its report has been shown.
    void finished();

public slots:
    // What the button does.
    void publish();

private:
    struct Run;

    void start(PublishRequest request);
    void showProgress();
    void updateProgress();
    void cancel();
    void end();
    QString reportText(const PublishReport& report, const QString& folder) const;
    // The folder the folder dialog starts in.
    QString startFolder() const;

    AnimationDocument& m_document;
    Desktop& m_desktop;
    QWidget* m_page;
    QPushButton* m_publishButton = nullptr;
    FolderSource m_pictureFolder;
    Publisher m_publisher;
    // The folder published to last in this session.
    QString m_lastFolder;

    std::shared_ptr<Run> m_run;
    QThread* m_thread = nullptr;
    QTimer* m_delay = nullptr;
    QTimer* m_poll = nullptr;
    QPointer<QProgressDialog> m_progress;
};

} // namespace corvanta
