#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace corvanta {

// Everything the windows ask of the desktop: message boxes, file and font
// dialogs, the clipboard and the beep. The program uses QtDesktop; tests use
// a scripted one, so that they drive the real windows without a modal box.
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
        QString initialName;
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
    // The chosen file's full path, or nothing when the user cancelled.
    virtual std::optional<QString> openFileName(QWidget* parent, const FileRequest& request) = 0;
    virtual std::optional<QString> saveFileName(QWidget* parent, const FileRequest& request) = 0;
    // A font dialog of the installed fonts; nothing when cancelled.
    virtual std::optional<FontChoice> chooseFont(QWidget* parent) = 0;

    virtual void setClipboardText(const QString& text) = 0;
    virtual QString clipboardText() const = 0;
    virtual void beep() = 0;
};

// The application title of plain message boxes.
inline const QString kMessageTitle = QStringLiteral("Corvanta");

// The real desktop: QMessageBox, QFileDialog, QFontDialog, QClipboard and
// QApplication::beep.
class QtDesktop : public Desktop
{
public:
    void message(QWidget* parent, const QString& text) override;
    Answer ask(QWidget* parent, const QString& title, const QString& text) override;
    std::optional<QString> openFileName(QWidget* parent, const FileRequest& request) override;
    std::optional<QString> saveFileName(QWidget* parent, const FileRequest& request) override;
    std::optional<FontChoice> chooseFont(QWidget* parent) override;
    void setClipboardText(const QString& text) override;
    QString clipboardText() const override;
    void beep() override;
};

// Turns a bar-form filter ("All Files (*.*)|*.*|GIF Files (*.gif)|*.gif")
// into Qt's name filters, one per pair: the label when it already names the
// pattern, else "label (pattern)". "*.*" means every file, so it becomes "*".
QStringList nameFiltersFromBarFilter(const QString& barFilter);

} // namespace corvanta
