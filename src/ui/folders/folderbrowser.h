// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include "folders/drives.h"

#include <QHash>
#include <QWidget>

class QComboBox;
class QFileSystemModel;
class QListView;
class QModelIndex;
class QTreeView;

namespace corvanta {

class CurrentFolderFollower;
class Desktop;
class ImageFolderModel;

// The Animator page's file browser: the drive list ("Drive1"), the folder
// tree of the chosen drive ("Dir1") and the GIF and JPEG files of the chosen
// folder ("File1"). Each drive remembers the folder last shown on it, and
// the tree keeps the shown folder in sight while the folders around it load.
// A drive that cannot be opened is reported with a beep and a message; the
// list then goes on showing that drive and the tree keeps its folder.
class FolderBrowser : public QWidget
{
    Q_OBJECT

public:
    explicit FolderBrowser(Desktop& desktop, QWidget* parent = nullptr);

    // How the drive list opens a drive the user chooses; the default reads
    // the drive's top folder.
    void setDriveOpener(DriveOpener opener);

    // Fills the drive list and shows the drive of the program's own folder,
    // at the folder the program was started in when that lies on it. Until
    // then the lists are empty and no folder is read; runs once.
    void startUp();

    QComboBox* driveList() const { return m_driveList; }
    QTreeView* folderTree() const { return m_folderTree; }
    QListView* fileList() const { return m_fileList; }

    // The name (no folder) of the file chosen in the file list; "" when no
    // file is chosen.
    QString chosenFileName() const;
    // The names (no folder) of every file chosen in the file list, in the
    // list's order; none when no file is chosen.
    QStringList chosenFileNames() const;
    // The folder whose files the file list shows; "" before startUp().
    QString currentFolder() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // Files of the list were double-clicked or Enter was pressed on them:
    // the chosen files, in the list's order, names without folder.
    void filesActivated(const QStringList& names);

private:
    void makeModels();
    void showThumbnails();
    void letFilesBeDragged();
    void fileDoubleClicked(const QModelIndex& index);
    void driveChosen(int index);
    void showDrive(const QString& root);
    void folderChosen(const QModelIndex& index);
    void showFolder(const QString& path);

    Desktop& m_desktop;
    DriveOpener m_openDrive;

    QComboBox* m_driveList = nullptr;
    QTreeView* m_folderTree = nullptr;
    QListView* m_fileList = nullptr;
    QFileSystemModel* m_folderModel = nullptr;
    ImageFolderModel* m_fileModel = nullptr;
    QString m_shownDrive;
    bool m_showingDrive = false;
    // Keeps the shown folder in sight in the tree while its folders load.
    CurrentFolderFollower* m_followFolder = nullptr;
    // The folder last shown on each drive, to return to it.
    QHash<QString, QString> m_driveFolders;
};

} // namespace corvanta
