// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include <QFileIconProvider>
#include <QMutex>
#include <QObject>
#include <optional>

namespace corvanta {

// Icons for the folder tree and the file list that never look into a file.
// The stock provider picks a file's icon by its content type, which means
// opening the file, and the folder tree's model asks for the icon of every
// entry of a folder it reads, on the window's thread. Here a file's icon
// follows its extension, and only the two kinds the file list shows get
// icons of their own. The desktop's icon theme is asked only when the
// desktop names one: searching the bare fallback theme for a folder icon
// that it does not have costs more than anything else the window does
// before it first appears, and ends with the style's own pictures anyway.
// Each icon is made once; the models may ask from their own threads.
class QuickFileIcons : public QObject, public QFileIconProvider
{
public:
    using QObject::QObject;

    QIcon icon(IconType type) const override;
    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;

private:
    QIcon typeIcon(IconType type) const;
    QIcon imageIcon(const QString& name) const;

    mutable QMutex m_mutex;
    mutable std::optional<QIcon> m_drive, m_folder, m_file, m_jpeg, m_gif;
};

} // namespace corvanta
