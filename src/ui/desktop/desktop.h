// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QSettings;
class QUrl;
class QWidget;

namespace corvanta {

// Everything the windows ask of the desktop: message boxes, file and font
// dialogs, the clipboard, the beep and the web browser. The program uses
// QtDesktop; tests use a scripted one, so that they drive the real windows
// without a modal box or a browser.
class Desktop
{
public:
    enum class Answer { Yes, No, Cancel };

    // A file dialog's settings. The filter is in bar form, pairs of a label
    // and a pattern: "All Files (*.*)|*.*|AU Files (*.au)|*.au".
    struct FileRequest
    {
        QString title;
        QString filter;
        int selectedFilter = 0; // 0-based index of the pair shown first
        // The name the dialog starts with; a full path also chooses the
        // folder.
        QString initialName;
        // The folder the dialog starts in when initialName names none; ""
        // leaves it to the dialog.
        QString directory;
        // Files used lately, offered by the dialog's history list.
        QStringList history;
        // For a save: the extension (without its dot) that the dialog adds
        // to a name typed without one, before it asks whether to replace an
        // existing file; "" adds none. See chooseSaveFileName.
        QString defaultSuffix;
    };

    struct FontChoice
    {
        QString family;
        double pointSize = 0;
    };

    virtual ~Desktop() = default;

    // A message box with the text, an OK button and the title "Corvanta".
    virtual void message(QWidget* parent, const QString& text) = 0;
    // A message box with Yes, No and Cancel; closing it counts as Cancel.
    virtual Answer ask(QWidget* parent, const QString& title, const QString& text) = 0;
    // A question whose three buttons say what they do: `yes`, `no` and
    // `cancel` answer Yes, No and Cancel; closing it counts as Cancel. A
    // desktop without such a box asks with Yes, No and Cancel.
    virtual Answer choose(QWidget* parent, const QString& text, const QString& yes,
                          const QString& no, const QString& cancel)
    {
        Q_UNUSED(yes);
        Q_UNUSED(no);
        Q_UNUSED(cancel);
        return ask(parent, QStringLiteral("Corvanta"), text);
    }

    // The chosen file's full path, or nothing when the user cancelled.
    virtual std::optional<QString> openFileName(QWidget* parent, const FileRequest& request) = 0;
    virtual std::optional<QString> saveFileName(QWidget* parent, const FileRequest& request) = 0;
    // A folder dialog, titled request.title and starting in
    // request.directory; the chosen folder's full path, or nothing when the
    // user cancelled. The filter and name fields are not used. A desktop
    // without such a dialog answers as if cancelled.
    virtual std::optional<QString> folderName(QWidget* parent, const FileRequest& request)
    {
        Q_UNUSED(parent);
        Q_UNUSED(request);
        return std::nullopt;
    }
    // A font dialog of the installed fonts; nothing when cancelled.
    virtual std::optional<FontChoice> chooseFont(QWidget* parent) = 0;

    virtual void setClipboardText(const QString& text) = 0;
    virtual QString clipboardText() const = 0;
    // Puts text on the clipboard as plain text and, beside it, data under a
    // MIME type of the program's own, which only the program reads back.
    // A desktop without such data puts the text alone.
    virtual void setClipboardTextAndData(const QString& text, const QString& mimeType,
                                         const QByteArray& data)
    {
        Q_UNUSED(mimeType);
        Q_UNUSED(data);
        setClipboardText(text);
    }
    // The clipboard's data under mimeType; empty when it holds none.
    virtual QByteArray clipboardData(const QString& mimeType) const
    {
        Q_UNUSED(mimeType);
        return {};
    }
    virtual void beep() = 0;
    // Opens the address outside the program (a page in the user's web
    // browser); false when nothing could be started for it.
    virtual bool openUrl(const QUrl& url) = 0;

    // Where the program keeps what it remembers between runs (the last
    // folders, the recent animations, the Typewriter page's fields); nothing
    // when it keeps nothing.
    virtual QSettings* settings() = 0;
};

// The application title of plain message boxes.
inline const QString kMessageTitle = QStringLiteral("Corvanta");
// The main window's caption when it shows no file, and the title of the
// questions that offer to save first.
inline const QString kWindowCaption = QStringLiteral("Halvent Corvanta");

// The real desktop: QMessageBox, QFileDialog, QFontDialog, QClipboard,
// QApplication::beep and QDesktopServices::openUrl.
class QtDesktop : public Desktop
{
public:
    QtDesktop();
    ~QtDesktop() override;

    void message(QWidget* parent, const QString& text) override;
    Answer ask(QWidget* parent, const QString& title, const QString& text) override;
    Answer choose(QWidget* parent, const QString& text, const QString& yes, const QString& no,
                  const QString& cancel) override;
    std::optional<QString> openFileName(QWidget* parent, const FileRequest& request) override;
    std::optional<QString> saveFileName(QWidget* parent, const FileRequest& request) override;
    std::optional<QString> folderName(QWidget* parent, const FileRequest& request) override;
    std::optional<FontChoice> chooseFont(QWidget* parent) override;
    void setClipboardText(const QString& text) override;
    QString clipboardText() const override;
    void setClipboardTextAndData(const QString& text, const QString& mimeType,
                                 const QByteArray& data) override;
    QByteArray clipboardData(const QString& mimeType) const override;
    void beep() override;
    bool openUrl(const QUrl& url) override;
    // The user's settings in the desktop's standard place, made on first
    // use.
    QSettings* settings() override;

private:
    std::unique_ptr<QSettings> m_settings;
    bool m_settingsIgnored = false; // the file could not be read; asked once
};

// Turns a bar-form filter ("All Files (*.*)|*.*|GIF Files (*.gif)|*.gif")
// into Qt's name filters, one per pair: the label when it already names the
// pattern, else "label (pattern)". "*.*" means every file, so it becomes "*".
QStringList nameFiltersFromBarFilter(const QString& barFilter);

} // namespace corvanta
