// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include "animator/imageorigins.h"
#include "folders/drives.h"
#include "model/animationmodel.h"
#include "webpage/animationfragment.h"

#include <QWidget>
#include <memory>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QToolButton;

namespace corvanta {

class AnimationDocument;
class Desktop;
class FolderBrowser;
class ImageListDrops;
class LivePreview;
class PublishAction;
class ImageListEditing;
class RowSelectionModel;

// The "&Animator" page: browses the disk for GIF and JPEG files, edits the
// image list (five columns that always show the same row selected) and the
// animation settings, and opens Image Properties for a row. Its Load, New and
// Save buttons run the window's file commands (Save Animation first puts the
// applet HTML on the clipboard); Exit closes the main window, which asks
// whether to save first.
class AnimatorPage : public QWidget
{
    Q_OBJECT

public:
    AnimatorPage(AnimationDocument& document, Desktop& desktop, QWidget* parent = nullptr);
    ~AnimatorPage() override;

    // Fills the loop box and puts the focus in the drive list, as the window
    // starts.
    void startUp();
    // Lists the drives and shows the start folder; runs once.
    void showFolders();
    void setDriveOpener(DriveOpener opener);

    // Find Missing Pictures...: asks for a folder and finds every picture
    // that is found nowhere there by its name (its sub-folders too), all in
    // one step; then says how many were found and which are still missing.
    void findMissingPictures();
    // After a Load: when pictures of the animation are found nowhere, a
    // notice above the image list says how many, with a button that finds
    // them; it goes once they are found, or when closed.
    void offerToFindMissingPictures();

signals:
    // The page's file buttons, for the window's file actions: Load
    // Animation, New, and Save Animation (once the applet HTML is on the
    // clipboard, the animation is saved under a name the user gives).
    void loadRequested();
    void newRequested();
    void saveUnderNewNameRequested();
    // An animation file (.kva) was dropped on the image list.
    void animationDropped(const QString& path);

private:
    void buildImageList();
    // The frames, the arrangement and the Tab order: animatorpagelayout.cpp.
    void buildEditFrame();
    void buildInfoFrame();
    void arrangeLayout();
    void setTabOrder();
    // What the frames' buttons and boxes do.
    void connectFrames();
    void buildCommands();
    // Undo and redo, the image list's keys, menu, drags and drops.
    void addEditing();

    // Image list.
    void addChosenFile();
    // Adds files of the file list by name, as one step, and notes the
    // folder they were picked from, where the previews find them.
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
    // Where row `row`'s picture was looked for when it is found nowhere;
    // "" when it is found or names no file.
    QString notFoundPicture(int row) const;
    void buildMissingNotice();
    void addLivePreview();

    AnimationDocument& m_document;
    Desktop& m_desktop;
    // Every edit made on this page goes through it to the document.
    ImageListEditing* m_editing = nullptr;
    std::unique_ptr<ImageListDrops> m_drops;

    FolderBrowser* m_folderBrowser = nullptr;
    ImageOrigins m_origins;
    QPushButton* m_addButton = nullptr;

    RowSelectionModel* m_rowSelection = nullptr;
    QListView* m_columns[kImageColumnCount] = {};
    bool m_scrollingColumns = false;

    QWidget* m_editFrame = nullptr;
    QToolButton* m_cutButton = nullptr;
    QToolButton* m_copyButton = nullptr;
    QToolButton* m_pasteButton = nullptr;
    QToolButton* m_deleteButton = nullptr;
    QPushButton* m_deselectButton = nullptr;
    QPushButton* m_clearButton = nullptr;
    QPushButton* m_findMissingButton = nullptr;
    QFrame* m_missingNotice = nullptr;
    QLabel* m_missingNoticeText = nullptr;
    QPushButton* m_setPropsButton = nullptr;

    QWidget* m_infoFrame = nullptr;
    QLineEdit* m_frameDirEdit = nullptr;
    QLineEdit* m_soundDirEdit = nullptr;
    QComboBox* m_loopCombo = nullptr;
    QLineEdit* m_widthEdit = nullptr;
    QLineEdit* m_heightEdit = nullptr;

    QPushButton* m_loadButton = nullptr;
    QPushButton* m_newButton = nullptr;
    QPushButton* m_saveButton = nullptr;
    QPushButton* m_exitButton = nullptr;
    QPushButton* m_webPageButton = nullptr;
    LivePreview* m_preview = nullptr;
    PublishAction* m_publishAction = nullptr;
};

} // namespace corvanta
