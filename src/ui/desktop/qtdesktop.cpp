// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "desktop/desktop.h"
#include "desktop/keptstate.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>

namespace corvanta {

QStringList nameFiltersFromBarFilter(const QString& barFilter)
{
    const QStringList parts = barFilter.split(QLatin1Char('|'));
    QStringList filters;
    // Steps through label and pattern pairs; a trailing label without a pattern is skipped. With
    // "All Files (*.*)|*.*|GIF Files (*.gif)|*.gif" there are four parts and so two filters.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString label = parts.at(i);
        QString pattern = parts.at(i + 1);
        // Qt separates patterns with spaces, so "*.gif;*.png" becomes "*.gif *.png", and "*.*"
        // becomes "*".
        pattern.replace(QLatin1String("*.*"), QLatin1String("*"));
        pattern.replace(QLatin1Char(';'), QLatin1Char(' '));
        // The label is cut at its last "(" and always rebuilt, so "All Files (*.*)" with pattern
        // "*" gives "All Files (*)".
        const int open = label.lastIndexOf(QLatin1Char('('));
        if (open >= 0)
            label = label.left(open).trimmed();
        filters << label + QLatin1String(" (") + pattern + QLatin1Char(')');
    }
    return filters;
}

QtDesktop::QtDesktop() = default;
QtDesktop::~QtDesktop() = default;

void QtDesktop::message(QWidget* parent, const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, kMessageTitle, text, QMessageBox::Ok, parent);
    box.exec();
}

Desktop::Answer QtDesktop::ask(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Question, title, text,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, parent);
    // Esc and the close button then count as Cancel; any other result also falls to the default
    // case.
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

Desktop::Answer QtDesktop::choose(QWidget* parent, const QString& text, const QString& yes,
                                  const QString& no, const QString& cancel)
{
    // Starts with no buttons so that only the three given ones show. Their roles let the platform
    // order them, and Esc and closing the box press the Cancel button.
    QMessageBox box(QMessageBox::Question, kMessageTitle, text, QMessageBox::NoButton, parent);
    QPushButton* yesButton = box.addButton(yes, QMessageBox::AcceptRole);
    QPushButton* noButton = box.addButton(no, QMessageBox::DestructiveRole);
    QPushButton* cancelButton = box.addButton(cancel, QMessageBox::RejectRole);
    box.setDefaultButton(yesButton);
    box.setEscapeButton(cancelButton);
    box.exec();
    // clickedButton is compared instead of exec's result, which for custom buttons is not an
    // Answer; a null or unknown button gives Cancel.
    if (box.clickedButton() == yesButton)
        return Answer::Yes;
    if (box.clickedButton() == noButton)
        return Answer::No;
    return Answer::Cancel;
}

static std::optional<QString> runFileDialog(QWidget* parent, const Desktop::FileRequest& request,
                                            QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent, request.title);
    dialog.setAcceptMode(mode);
    // Open accepts only an existing file; Save accepts a new name.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    const QStringList filters = nameFiltersFromBarFilter(request.filter);
    dialog.setNameFilters(filters);
    // An out-of-range index keeps the dialog's first filter.
    if (request.selectedFilter >= 0 && request.selectedFilter < filters.size())
        dialog.selectNameFilter(filters.at(request.selectedFilter));
    if (!request.directory.isEmpty())
        dialog.setDirectory(request.directory);
    if (!request.history.isEmpty())
        dialog.setHistory(request.history);
    if (!request.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(request.defaultSuffix);
    // Set after the directory, so a full path in initialName chooses the folder over
    // request.directory.
    if (!request.initialName.isEmpty())
        dialog.selectFile(request.initialName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

std::optional<QString> QtDesktop::openFileName(QWidget* parent, const FileRequest& request)
{
    return runFileDialog(parent, request, QFileDialog::AcceptOpen);
}

std::optional<QString> QtDesktop::saveFileName(QWidget* parent, const FileRequest& request)
{
    return runFileDialog(parent, request, QFileDialog::AcceptSave);
}

std::optional<QString> QtDesktop::folderName(QWidget* parent, const FileRequest& request)
{
    QFileDialog dialog(parent, request.title);
    dialog.setFileMode(QFileDialog::Directory);
    // Hides files, so only folders can be picked.
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (!request.directory.isEmpty())
        dialog.setDirectory(request.directory);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

std::optional<Desktop::FontChoice> QtDesktop::chooseFont(QWidget* parent)
{
    bool ok = false;
    // Starts from the application font; ok stays false when the dialog is cancelled.
    const QFont font = QFontDialog::getFont(&ok, QApplication::font(), parent);
    if (!ok)
        return std::nullopt;
    return FontChoice{font.family(), font.pointSizeF()};
}

void QtDesktop::setClipboardText(const QString& text)
{
    QApplication::clipboard()->setText(text);
}

QString QtDesktop::clipboardText() const
{
    return QApplication::clipboard()->text();
}

void QtDesktop::setClipboardTextAndData(const QString& text, const QString& mimeType,
                                        const QByteArray& data)
{
    // The clipboard takes ownership of the QMimeData, so it is not deleted here.
    auto* both = new QMimeData;
    both->setText(text);
    both->setData(mimeType, data);
    QApplication::clipboard()->setMimeData(both);
}

QByteArray QtDesktop::clipboardData(const QString& mimeType) const
{
    const QMimeData* held = QApplication::clipboard()->mimeData();
    // mimeData may be null when the clipboard holds nothing.
    return held && held->hasFormat(mimeType) ? held->data(mimeType) : QByteArray();
}

void QtDesktop::beep()
{
    QApplication::beep();
}

bool QtDesktop::openUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

QSettings* QtDesktop::settings()
{
    // The flag makes the file check and its warning happen once; after a refusal, every later call
    // returns nullptr.
    if (!m_settings && !m_settingsIgnored) {
        // The file is checked before QSettings reads it; QSettings would also
        // read fallback files beside it, so it is given the one file alone.
        m_settings = KeptState::openStore(KeptState::standardFile());
        m_settingsIgnored = !m_settings;
    }
    return m_settings.get();
}

} // namespace corvanta
