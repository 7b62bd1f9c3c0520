#pragma once

#include "drives.h"
#include "model/animationmodel.h"
#include "snippets/typewritersnippet.h"

#include <QHash>
#include <QMainWindow>

class QComboBox;
class QFileSystemModel;
class QLineEdit;
class QListView;
class QModelIndex;
class QPushButton;
class QTabWidget;
class QToolButton;
class QTreeView;

namespace corvanta {

class Desktop;
class ImageFolderModel;
class CurrentFolderFollower;
class RowSelectionModel;

// The main window: owns the one animation and the one set of typewriter
// settings and shows them on four tab pages. The "&Animator" page browses the
// disk for images, edits the image list and the animation settings, and runs
// the Save, Load, New and Exit commands. Closing the window acts as Exit: it
// asks to save unsaved changes and stays open when the answer is Cancel or
// the save fails.
class VizuZedoDizid : public QMainWindow
{
    Q_OBJECT

public:
    explicit VizuZedoDizid(Desktop& desktop, QWidget* parent = nullptr);
    ~VizuZedoDizid() override;

    AnimationModel& animationModel() { return m_animation; }
    TypewriterSettings& typewriterSettings() { return m_typewriter; }

    // How the drive list opens a drive the user chooses; the default reads
    // the drive's top folder.
    void setDriveOpener(DriveOpener opener);

    // Opens the animation file at path as Load Animation does once a file is
    // chosen: its record replaces the animation, with the same checks and
    // messages. Used for a file given on the command line.
    void openAnimation(const QString& path);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildAnimatorPage();
    static QWidget* buildNoticePage(const QString& name, QWidget* parent);
    void buildMenu();
    void setAnimatorTabOrder();
    void startUp();

    // Drive, folder and file lists.
    void driveChosen(int index);
    void showDrive(const QString& root);
    void folderChosen(const QModelIndex& index);
    void showFolder(const QString& path);
    void addChosenFile();
    void addFile(const QModelIndex& index);

    // Image list.
    void rowSelected(int row);
    void openImageProperties();
    void cutRow();
    void copyRow();
    void pasteRow();
    void scrollColumnsTo(int value);

    // Animation settings.
    void widthEdited(const QString& text);
    void heightEdited(const QString& text);
    void checkPositive(const QString& text, const QString& what);
    void showSettings();

    // Commands.
    // Shows the width-and-height or empty-list message and gives false when
    // the animation cannot be made into HTML yet.
    bool readyForHtml();
    void saveAnimation();
    void showWebPage();
    void loadAnimation();
    void newAnimation();
    bool offerToSave(const QString& question);
    bool saveRecord(const QString& filter);

    void showAbout();
    void sendHelpKey();

    Desktop& m_desktop;
    AnimationModel m_animation;
    TypewriterSettings m_typewriter;
    DriveOpener m_openDrive;

    QTabWidget* m_tabs = nullptr;

    QComboBox* m_drives = nullptr;
    QTreeView* m_folders = nullptr;
    QListView* m_files = nullptr;
    QFileSystemModel* m_folderModel = nullptr;
    ImageFolderModel* m_fileModel = nullptr;
    QString m_shownDrive;
    bool m_showingDrive = false;
    // Keeps the shown folder in sight in the tree while its folders load.
    CurrentFolderFollower* m_followFolder = nullptr;
    // The folder last shown on each drive, to return to it.
    QHash<QString, QString> m_driveFolders;

    RowSelectionModel* m_rowSelection = nullptr;
    QListView* m_columns[AnimationModel::ColumnCount] = {};
    bool m_scrollingColumns = false;

    QPushButton* m_addButton = nullptr;
    QToolButton* m_cutButton = nullptr;
    QToolButton* m_copyButton = nullptr;
    QToolButton* m_pasteButton = nullptr;
    QToolButton* m_deleteButton = nullptr;
    QPushButton* m_deselectButton = nullptr;
    QPushButton* m_clearButton = nullptr;
    QPushButton* m_setPropsButton = nullptr;

    QLineEdit* m_frameDir = nullptr;
    QLineEdit* m_soundDir = nullptr;
    QComboBox* m_loop = nullptr;
    QLineEdit* m_width = nullptr;
    QLineEdit* m_height = nullptr;

    QPushButton* m_loadButton = nullptr;
    QPushButton* m_newButton = nullptr;
    QPushButton* m_saveButton = nullptr;
    QPushButton* m_exitButton = nullptr;
    QPushButton* m_webPageButton = nullptr;
};

} // namespace corvanta
