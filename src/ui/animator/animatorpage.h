#pragma once

#include "folders/drives.h"
#include "model/animationmodel.h"
#include "webpage/animationfragment.h"

#include <QHash>
#include <QWidget>
#include <memory>

class QComboBox;
class QLineEdit;
class QListView;
class QPushButton;
class QToolButton;

namespace corvanta {

class AnimationDocument;
class Desktop;
class FolderBrowser;
class ImageListDrops;
class ImageListEditing;
class RowSelectionModel;

// The "&Animator" page: browses the disk for GIF and JPEG files, edits the
// image list (five columns that always show the same row selected) and the
// animation settings, opens Image Properties for a row, and runs the Save,
// Load and New commands. Exit closes the main window, which asks through
// offerToSave() whether to save first.
class AnimatorPage : public QWidget
{
    Q_OBJECT

public:
    AnimatorPage(AnimationDocument& document, Desktop& desktop, QWidget* parent = nullptr);
    ~AnimatorPage() override;

    // Fills the drive list and the loop box and puts the focus in the drive
    // list, as the window starts.
    void startUp();
    void setDriveOpener(DriveOpener opener);

    // Asks whether to save unsaved changes first (titled with the main
    // window's caption, "Halvent Corvanta"). True when the caller may go on: nothing was
    // unsaved, the user said No, or the save succeeded.
    bool offerToSave(const QString& question);

    // Opens the animation file at path as Load Animation does once a file
    // is chosen: its record replaces the animation, or a message says why
    // it could not be read and nothing changes.
    void openAnimation(const QString& path);
    // Opens an animation file dropped on the window, once the drop has
    // ended, after the question whether to save the changes (as Load
    // Animation asks): the question must not keep the program the file came
    // from waiting for the drop's answer.
    void openDroppedAnimation(const QString& path);

    // Load Animation and New Animation, as their buttons run them.
    void loadAnimation();
    void newAnimation();
    // Saves the animation's record alone, as editors save: to its own file
    // at once, or, for an animation that has none yet, to a file the user
    // names as Save Animation asks. Nothing goes on the clipboard and
    // neither the rows nor the applet's size are checked, so unfinished
    // work can always be saved. A failure is reported and the changes stay
    // unsaved.
    void saveToOwnFile();
    // The same, always asking for a name first.
    void saveUnderNewName();

private:
    void buildImageList();
    void buildEditFrame();
    void buildInfoFrame();
    void buildCommands();
    void arrangeLayout();
    void setTabOrder();
    // Undo and redo, the image list's keys, menu, drags and drops.
    void addEditing();

    // Image list.
    void addChosenFile();
    // Adds files of the file list by name, as one step, and notes the
    // folder they were picked from, where the browser preview finds them.
    void addFiles(const QStringList& names);
    void rowSelected(int row);
    void openImageProperties();
    void scrollColumnsTo(int value);

    // Animation settings.
    void widthEdited(const QString& text);
    void heightEdited(const QString& text);
    // The Animator page's rule for width and height: a typed text that is
    // not "" and reads as 0 or less gets a message; the text stays.
    void warnUnlessPositive(const QString& text, const QString& what);
    void showSettings();

    // Commands.
    // Shows `problem` (why the HTML cannot be made yet) and gives false; true
    // when there is none.
    bool readyForHtml(const QString& problem);
    void saveAnimation();
    void showWebPage();
    AnimationFragmentOptions previewFolders() const;
    void addLivePreview();
    // Asks for a path and writes the record there. False when the user
    // cancelled or the write failed (which is reported); the changes then
    // stay unsaved.
    bool saveRecord(const QString& filter);
    // Writes the record to path and notes it among the recent animations;
    // false, after a message saying why, when it could not be written.
    bool writeRecord(const QString& path);

    AnimationDocument& m_document;
    Desktop& m_desktop;
    // Every edit made on this page goes through it to the document.
    ImageListEditing* m_editing = nullptr;
    std::unique_ptr<ImageListDrops> m_drops;

    FolderBrowser* m_browser = nullptr;
    // The folder each image name was last picked from in this session.
    QHash<QString, QString> m_pickedFrom;
    QPushButton* m_addButton = nullptr;

    RowSelectionModel* m_rowSelection = nullptr;
    QListView* m_columns[AnimationModel::ColumnCount] = {};
    bool m_scrollingColumns = false;

    QWidget* m_editFrame = nullptr;
    QToolButton* m_cutButton = nullptr;
    QToolButton* m_copyButton = nullptr;
    QToolButton* m_pasteButton = nullptr;
    QToolButton* m_deleteButton = nullptr;
    QPushButton* m_deselectButton = nullptr;
    QPushButton* m_clearButton = nullptr;
    QPushButton* m_setPropsButton = nullptr;

    QWidget* m_infoFrame = nullptr;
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
