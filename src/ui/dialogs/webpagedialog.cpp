// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "dialogs/webpagedialog.h"

#include "desktop/desktop.h"
#include "filesave/atomicsave.h"
#include "values/values.h"
#include "webpage/htmlpage.h"
#include "widgets/savefilename.h"
#include "widgets/windowplacement.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QVBoxLayout>
#include <unistd.h>

namespace corvanta {

namespace {

//: A file dialog's filter: names and patterns, each followed by a bar; only the names change.
const char* const kSaveFilter = QT_TRANSLATE_NOOP(
    "corvanta::WebPageDialog", "HTML Files (*.html;*.htm)|*.html;*.htm|All Files (*.*)|*.*");

// The browser previews of one run of the program share one folder in the
// temporary folder, named with this prefix so that later runs know it as
// ours. The pages stay after the program ends (a browser may still be
// reading them); a later run removes folders left for more than a day.
const QString kPreviewFolderPrefix = QStringLiteral("corvanta-preview-");
constexpr qint64 kStalePreviewSeconds = 24 * 60 * 60;

// Removes the preview folders of earlier runs that nothing was written to
// for more than a day. Only real folders of this user with the prefix are
// touched; a link is never followed.
void removeStalePreviewFolders(const QString& keep)
{
    const QDateTime staleBefore = QDateTime::currentDateTimeUtc().addSecs(-kStalePreviewSeconds);
    const QFileInfoList entries = QDir::temp().entryInfoList(
        {kPreviewFolderPrefix + u'*'}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        if (entry.isSymLink() || !entry.isDir() || entry.ownerId() != ::geteuid() ||
            entry.absoluteFilePath() == keep)
            continue;
        if (entry.lastModified().toUTC() < staleBefore)
            QDir(entry.absoluteFilePath()).removeRecursively();
    }
}

// This run's preview folder, made at its first use (and again should it
// have gone); "" when it cannot be made.
QString previewFolder()
{
    static QString folder;
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        QTemporaryDir made(QDir::temp().filePath(kPreviewFolderPrefix + QStringLiteral("XXXXXX")));
        if (!made.isValid())
            return {};
        made.setAutoRemove(false);
        folder = made.path();
    }
    return folder;
}

// "Typewriter Text" -> "typewriter-text.html"; "page.html" when nothing of
// the title is left.
QString fileNameFor(const QString& title)
{
    QString name;
    for (const QChar c : title.toLower()) {
        if (c.isLetterOrNumber())
            name += c;
        else if (!name.isEmpty() && !name.endsWith(u'-'))
            name += u'-';
    }
    while (name.endsWith(u'-'))
        name.chop(1);
    return (name.isEmpty() ? QStringLiteral("page") : name) + QStringLiteral(".html");
}

} // namespace

WebPageDialog::WebPageDialog(const QString& fragment, const QString& pageTitle,
                             const QString& imageFolder, Desktop& desktop, QWidget* parent)
    : QDialog(parent), m_fragment(fragment), m_previewFragment(fragment), m_title(pageTitle),
      m_saveName(fileNameFor(pageTitle)), m_imageFolder(imageFolder), m_desktop(desktop),
      m_openUrl([&desktop](const QUrl& url) { return desktop.openUrl(url); })
{
    setObjectName(QStringLiteral("WebPageDialog"));
    setWindowTitle(tr("Web Page (HTML5)"));

    auto* intro =
        new QLabel(tr("This HTML5 fragment plays the same in current browsers, without Java. "
                      "Paste it into any web page, beside or instead of the applet HTML."));
    intro->setWordWrap(true);

    m_htmlView = new QPlainTextEdit;
    m_htmlView->setObjectName(QStringLiteral("FragmentText"));
    m_htmlView->setReadOnly(true);
    m_htmlView->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_htmlView->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The widget keeps its own line ends; Copy and Save use the fragment's.
    m_htmlView->setPlainText(
        QString(fragment).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    intro->setBuddy(m_htmlView);

    m_copyButton = new QPushButton(tr("&Copy"));
    m_copyButton->setObjectName(QStringLiteral("CopyButton"));
    m_saveButton = new QPushButton(tr("&Save Page As..."));
    m_saveButton->setObjectName(QStringLiteral("SavePageButton"));
    m_openButton = new QPushButton(tr("&Open in Browser"));
    m_openButton->setObjectName(QStringLiteral("OpenBrowserButton"));
    m_closeButton = new QPushButton(tr("Close"));
    m_closeButton->setObjectName(QStringLiteral("CloseButton"));
    m_copyButton->setDefault(true);
    m_statusLabel = new QLabel;
    m_statusLabel->setObjectName(QStringLiteral("StatusLine"));
    // A line of its own above the buttons, as wide as the dialog at any
    // size, with its room kept while it is empty so that nothing moves
    // when it speaks.
    m_statusLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    m_statusLabel->setMinimumHeight(m_statusLabel->fontMetrics().height());

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_copyButton);
    buttons->addWidget(m_saveButton);
    buttons->addWidget(m_openButton);
    buttons->addStretch(1);
    buttons->addWidget(m_closeButton);

    m_missesLabel = new QLabel;
    m_missesLabel->setObjectName(QStringLiteral("PageMisses"));
    m_missesLabel->setWordWrap(true);
    m_missesLabel->setTextFormat(Qt::PlainText);
    m_missesLabel->setFrameShape(QFrame::StyledPanel);
    m_missesLabel->hide();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(m_missesLabel);
    layout->addWidget(m_htmlView, 1);
    layout->addWidget(m_statusLabel);
    layout->addLayout(buttons);
    // Wide enough that the introduction takes few lines: a window does not
    // grow its least height for a wrapped text at its least width.
    setMinimumSize(grownWithFont(QSize(480, 320), this));
    resize(grownWithFont(QSize(640, 480), this));

    connect(m_copyButton, &QPushButton::clicked, this, &WebPageDialog::copyFragment);
    connect(m_saveButton, &QPushButton::clicked, this, &WebPageDialog::savePage);
    connect(m_openButton, &QPushButton::clicked, this, &WebPageDialog::openInBrowser);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::reject);
}

void WebPageDialog::setPreviewFragment(const QString& fragment)
{
    m_previewFragment = fragment;
    m_makePreviewFragment = nullptr;
}

void WebPageDialog::setPreviewFragment(std::function<QString()> make)
{
    m_makePreviewFragment = std::move(make);
}

void WebPageDialog::setSaveName(const QString& fileName, const QString& folder)
{
    m_saveName = fileName;
    m_saveFolder = folder;
}

void WebPageDialog::setPageMisses(PageMisses misses)
{
    m_pageMisses = std::move(misses);
    showPageMisses(m_saveFolder);
}

QString WebPageDialog::pageMissesText(const QString& folder) const
{
    if (!m_pageMisses || folder.isEmpty())
        return {};
    const QStringList names = m_pageMisses(folder);
    if (names.isEmpty())
        return {};
    constexpr int shown = 10;
    QString list = names.mid(0, shown).join(QStringLiteral(", "));
    if (names.size() > shown)
        list += u' ' + tr("and %1 more").arg(names.size() - shown);
    return tr("A page in %1 will not find these pictures beside it: %2. Copy them there, or use "
              "Publish..., which copies them.")
        .arg(QDir::toNativeSeparators(folder), list);
}

void WebPageDialog::showPageMisses(const QString& folder)
{
    const QString text = pageMissesText(folder);
    m_missesLabel->setText(text);
    m_missesLabel->setVisible(!text.isEmpty());
}

void WebPageDialog::setUrlOpener(UrlOpener opener)
{
    m_openUrl = std::move(opener);
}

void WebPageDialog::copyFragment()
{
    m_desktop.setClipboardText(m_fragment);
    m_statusLabel->setText(tr("Copied to the clipboard."));
}

void WebPageDialog::savePage()
{
    m_statusLabel->clear();
    Desktop::FileRequest request;
    request.title = tr("Save Page As");
    request.filter = tr(kSaveFilter);
    request.selectedFilter = 0;
    request.initialName = m_saveName;
    request.directory = m_saveFolder;
    // A name typed without any extension gets the one the filter offers.
    request.defaultSuffix = QStringLiteral("html");
    const std::optional<QString> path = chooseSaveFileName(m_desktop, this, request);
    if (!path)
        return;
    const QString error = writeText(*path, makeHtmlPage(m_fragment, m_title));
    if (!error.isEmpty()) {
        m_desktop.message(this, tr("The page could not be saved: %1").arg(error));
        return;
    }
    const QString folder = QFileInfo(*path).absolutePath();
    showPageMisses(folder);
    const QString misses = pageMissesText(folder);
    if (!misses.isEmpty())
        m_desktop.message(this, tr("The page was saved.") + kLineEnd + kLineEnd + misses);
}

void WebPageDialog::openInBrowser()
{
    m_statusLabel->clear();
    if (m_previewPath.isEmpty()) {
        const QString folder = previewFolder();
        removeStalePreviewFolders(folder);
        QTemporaryFile file(QDir(folder).filePath(QStringLiteral("page-XXXXXX.html")));
        file.setAutoRemove(false);
        if (folder.isEmpty() || !file.open()) {
            m_desktop.message(
                this,
                tr("The page for the browser could not be written: %1").arg(file.errorString()));
            return;
        }
        m_previewPath = file.fileName();
    }
    if (m_makePreviewFragment) {
        m_previewFragment = m_makePreviewFragment();
        m_makePreviewFragment = nullptr;
    }
    QString base;
    if (!m_imageFolder.isEmpty())
        base = QUrl::fromLocalFile(QDir(m_imageFolder).absolutePath() + u'/').toString();
    const QString error = writeText(m_previewPath, makeHtmlPage(m_previewFragment, m_title, base));
    if (!error.isEmpty()) {
        m_desktop.message(this, tr("The page for the browser could not be written: %1").arg(error));
        return;
    }
    if (!m_openUrl(QUrl::fromLocalFile(m_previewPath)))
        m_desktop.message(this, tr("No web browser could be started to show the page."));
}

QString WebPageDialog::writeText(const QString& path, const QString& text)
{
    QString error;
    if (!saveAtomically(path, text.toUtf8(), &error))
        return error;
    return {};
}

} // namespace corvanta
