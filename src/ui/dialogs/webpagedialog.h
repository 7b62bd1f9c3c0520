// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include <QDialog>
#include <QString>
#include <QUrl>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace corvanta {

class Desktop;

// The "Web Page (HTML5)" dialog: shows an HTML5 fragment read-only and
// offers it on the clipboard, as a whole page saved to a file, and
// as a page opened in the default browser. The caller makes the fragment
// (and runs the same checks as for the applet HTML first).
//
// Copy reports itself on the dialog's status line rather than in a message
// box: it cannot fail, and the user goes on to paste, not to answer a box.
// Failures to save or to start a browser are reported by message boxes.
class WebPageDialog : public QDialog
{
    Q_OBJECT

public:
    // Opens a URL outside the program; false when that failed.
    using UrlOpener = std::function<bool(const QUrl&)>;

    // `pageTitle` is the <title> and heading of a saved or previewed page
    // and gives the name offered by "Save Page As..." (see setSaveName);
    // in the browser preview, relative
    // image and sound names resolve against `imageFolder` (none when "").
    WebPageDialog(const QString& fragment, const QString& pageTitle, const QString& imageFolder,
                  Desktop& desktop, QWidget* parent = nullptr);

    // The fragment that "Open in Browser" writes instead of the one shown,
    // e.g. an animation's fragment made with an empty image folder, so that
    // the preview finds the images in `imageFolder` itself.
    void setPreviewFragment(const QString& fragment);
    // The same, made by `make` when "Open in Browser" is first pressed, so
    // that a dialog closed without it makes no second fragment.
    void setPreviewFragment(std::function<QString()> make);

    // The file name "Save Page As..." offers, and the folder its dialog
    // starts in ("" leaves it to the dialog). Without it the name is made
    // from the title: "Typewriter Text" offers "typewriter-text.html".
    void setSaveName(const QString& fileName, const QString& folder);

    // Gives, for a folder, the pictures a page saved there will not find
    // beside it. The dialog then says which they are for the folder "Save
    // Page As..." offers, and again after a page is saved elsewhere.
    using PageMisses = std::function<QStringList(const QString& folder)>;
    void setPageMisses(PageMisses misses);

    // Replaces the desktop's openUrl for "Open in Browser".
    void setUrlOpener(UrlOpener opener);

    // The page "Open in Browser" last wrote; "" before the first time. Each
    // dialog writes one file into the run's preview folder (one folder per
    // run of the program, in the temporary folder) and leaves it there for
    // the browser, which may read it after the dialog has closed. A dialog's
    // first preview also removes the preview folders of earlier runs that
    // were last written to more than a day ago.
    QString previewPath() const { return m_previewPath; }

    // What "Open in Browser" does: writes the page and opens it.
    void openInBrowser();

private:
    void copyFragment();
    // Says, under the introduction, which pictures a page in `folder` will
    // not find; hidden when it finds them all.
    void showPageMisses(const QString& folder);
    QString pageMissesText(const QString& folder) const;
    void savePage();
    PageMisses m_pageMisses;
    QLabel* m_missesLabel = nullptr;
    // Writes `text` to `path` as UTF-8 through saveAtomically; "" or the
    // reason it failed.
    static QString writeText(const QString& path, const QString& text);

    const QString m_fragment;
    QString m_previewFragment;
    std::function<QString()> m_makePreviewFragment;
    const QString m_title;
    QString m_saveName;
    QString m_saveFolder;
    const QString m_imageFolder;
    Desktop& m_desktop;
    UrlOpener m_openUrl;
    QString m_previewPath;

    QPlainTextEdit* m_htmlView = nullptr;
    QPushButton* m_copyButton = nullptr;
    QPushButton* m_saveButton = nullptr;
    QPushButton* m_openButton = nullptr;
    QPushButton* m_closeButton = nullptr;
    // What the last button did, where no message box says it.
    QLabel* m_statusLabel = nullptr;
};

} // namespace corvanta
