// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#include "animator/animatorpage.h"

#include "animator/imagecolumnview.h"
#include "animator/imagelistdrops.h"
#include "animator/imagelistediting.h"
#include "animator/missingpicturedelegate.h"
#include "animator/publishaction.h"
#include "animator/rowselectionmodel.h"
#include "desktop/desktop.h"
#include "dialogs/imgprops.h"
#include "dialogs/webpagedialog.h"
#include "document/animationdocument.h"
#include "document/commands/relinkpicturescommand.h"
#include "folders/folderbrowser.h"
#include "locations/locations.h"
#include "model/outputproblems.h"
#include "preview/livepreview.h"
#include "snippets/animationsnippet.h"
#include "values/values.h"
#include "webpage/animationfragment.h"
#include "webpage/htmlpage.h"
#include "widgets/widgethelpers.h"
#include "widgets/windowplacement.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QToolButton>
#include <optional>

namespace corvanta {

// The folder lambda given to m_origins reads m_folderBrowser only when it is called, and
// m_folderBrowser is set further down. Nothing may call it before that point.
AnimatorPage::AnimatorPage(AnimationDocument& document, Desktop& desktop, QWidget* parent)
    : QWidget(parent), m_document(document), m_desktop(desktop),
      m_origins(document, [this] { return m_folderBrowser->currentFolder(); })
{
    setObjectName(QStringLiteral("AnimatorPage"));
    // m_editing is created before the frames are built because connectFrames() and addEditing()
    // connect the buttons and boxes to it. The order of the build steps below matters for the same
    // reason: each step uses widgets that an earlier step made.
    m_editing = new ImageListEditing(m_document, m_desktop, this);
    buildImageList();
    m_addButton = named(new QPushButton(tr("<---  &Add to Image List"), this), "Command1");
    // addChosenFile() and addFiles() read the chosen names and the current folder from this
    // browser. The Add button only works once it exists, which it does before the constructor
    // returns.
    m_folderBrowser = new FolderBrowser(m_desktop, this);
    connect(m_addButton, &QPushButton::clicked, this, &AnimatorPage::addChosenFile);
    connect(m_folderBrowser, &FolderBrowser::filesActivated, this, &AnimatorPage::addFiles);
    buildEditFrame();
    buildMissingNotice();
    buildInfoFrame();
    // This runs after buildEditFrame() and buildInfoFrame(), because it connects the buttons and
    // setting boxes those two steps create.
    connectFrames();
    buildCommands();
    // The preview watches the browser's drive list, so the browser must already exist here.
    addLivePreview();
    m_publishAction = new PublishAction(
        m_document, m_desktop, [this] { return m_folderBrowser->currentFolder(); }, this);
    arrangeLayout();
    setTabOrder();
    liftLengthLimits(this);
    // This comes last because it hands m_editing and the drop handling the columns from
    // buildImageList() and the boxes from buildInfoFrame().
    addEditing();
}

AnimatorPage::~AnimatorPage() = default;

void AnimatorPage::buildImageList()
{
    // The five columns of the image list, over the one document.
    m_rowSelection = new RowSelectionModel(&m_document, this);
    static const char* const columnNames[kImageColumnCount] = {"List1", "List3", "List4", "List5",
                                                               "List6"};
    // All five views share the one model and the one RowSelectionModel, each showing its own
    // column. A row selected in any column is therefore the selected row in all five.
    for (int c = 0; c < int(kImageColumnCount); ++c) {
        auto* view = named(new ImageColumnView(this), columnNames[c]);
        view->setModel(&m_document);
        view->setModelColumn(c);
        view->setSelectionModel(m_rowSelection);
        view->setSelectionMode(QAbstractItemView::SingleSelection);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setUniformItemSizes(true);
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // One scroll bar, at the right of the last column, moves all five.
        if (c != columnNumber(ImageColumn::Sounds))
            view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setMinimumWidth(20);
        // Every bar is connected, hidden ones included. A column scrolled by the wheel or by
        // scrollTo() moves its own bar, and scrollColumnsTo() carries that value to the other
        // four.
        connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this,
                &AnimatorPage::scrollColumnsTo);
        connect(view, &QListView::doubleClicked, this, &AnimatorPage::openImageProperties);
        m_columns[c] = view;
    }
    // A picture found nowhere is marked beside its name; the marks are
    // looked at afresh when the program comes back to the front (a file
    // may have been moved meanwhile).
    QListView* names = m_columns[columnNumber(ImageColumn::Frames)];
    // For each row the delegate asks notFoundPicture(). An empty string means no mark; a non-empty
    // one is the path that was looked at.
    names->setItemDelegate(
        new MissingPictureDelegate([this](int row) { return notFoundPicture(row); }, names));
    // The view is the context of this connection, so the connection ends when the view is
    // destroyed. Repainting makes the delegate ask again for every visible row.
    connect(qApp, &QGuiApplication::applicationStateChanged, names,
            [names](Qt::ApplicationState state) {
                if (state == Qt::ApplicationActive)
                    names->viewport()->update();
            });
    connect(&m_document, &AnimationModel::selectionChanged, this, &AnimatorPage::rowSelected);
}

void AnimatorPage::findMissingPictures()
{
    const QVector<MissingPicture> missing =
        corvanta::missingPictures(m_document.animation(), m_origins.baseFolder());
    if (missing.isEmpty()) {
        m_desktop.message(this, tr("Every picture of the animation is found."));
        return;
    }
    // The dialog starts in the nearest folder that is still there above
    // where the first missing picture was.
    QString start = QFileInfo(missing.first().looked).absolutePath();
    // The loop climbs one level per pass until the folder exists, the text is empty, or it reaches
    // the root. For example, for /a/b/c/pic.png the start is /a/b/c; if only /a exists, the passes
    // give /a/b and then /a.
    while (!start.isEmpty() && !QFileInfo(start).isDir() && start != QDir::rootPath())
        start = QFileInfo(start).absolutePath();
    Desktop::FileRequest request;
    request.title = tr("Find Missing Pictures");
    request.directory = start;
    const std::optional<QString> folder = m_desktop.folderName(this, request);
    // If the folder dialog is cancelled or returns an empty name, the method ends without any
    // search or change.
    if (!folder || folder->isEmpty())
        return;

    // Pictures are searched for by file name only. The set holds each name once, so two rows
    // missing the same name get whichever single path the search returns for it.
    QSet<QString> names;
    for (const MissingPicture& picture : missing)
        names.insert(QFileInfo(picture.looked).fileName());
    QHash<QString, QString> found;
    // A big tree takes a moment: the pointer says so.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The cursor is restored straight after the search, before any dialog can appear.
    found = findFilesByName(*folder, names);
    QApplication::restoreOverrideCursor();
    QVector<int> rows;
    QStringList locations;
    QVector<MissingPicture> still;
    for (const MissingPicture& picture : missing) {
        // QHash::value() gives an empty string for a name the search did not find, which puts that
        // picture in `still`.
        const QString path = found.value(QFileInfo(picture.looked).fileName());
        if (path.isEmpty()) {
            still << picture;
        } else {
            rows << picture.row;
            locations << path;
        }
    }
    if (!rows.isEmpty())
        m_document.push(new RelinkPicturesCommand(m_document, rows, locations));
    // The notice is hidden only when every missing picture was found; otherwise it stays as it
    // was.
    if (still.isEmpty())
        m_missingNotice->hide();
    //: %1 pictures of %2 missing ones were found.
    QString text = tr("Pictures found in \"%1\": %2 of %3.")
                       .arg(QDir::toNativeSeparators(*folder))
                       .arg(rows.size())
                       .arg(missing.size());
    if (!still.isEmpty())
        text += kLineEnd + kLineEnd + tr("Still missing:") + kLineEnd +
                missingPictureList(still).replace(u'\n', kLineEnd);
    m_desktop.message(this, text);
}

void AnimatorPage::offerToFindMissingPictures()
{
    const QVector<MissingPicture> missing =
        corvanta::missingPictures(m_document.animation(), m_origins.baseFolder());
    // The notice is hidden when nothing is missing, so a later check clears one shown earlier.
    m_missingNotice->setVisible(!missing.isEmpty());
    if (missing.isEmpty())
        return;
    // Said beside the list rather than asked in a box: the animation is
    // open and usable, and the user finds the pictures when it suits them.
    m_missingNoticeText->setText(tr("Pictures of this animation are not where they were: %1 of %2.")
                                     .arg(missing.size())
                                     .arg(m_document.animation().rowCount()));
    // The text gives only counts, for example "3 of 12"; the tooltip holds the full list of
    // missing pictures.
    m_missingNoticeText->setToolTip(missingPictureList(missing));
}

QString AnimatorPage::notFoundPicture(int row) const
{
    const QString path = m_origins.picturePath(row);
    // Only a row with a non-empty path that does not exist is reported. A row with no picture path
    // counts as found.
    return path.isEmpty() || QFileInfo::exists(path) ? QString() : path;
}

void AnimatorPage::connectFrames()
{
    // "Edit Image List".
    connect(m_cutButton, &QToolButton::clicked, m_editing, &ImageListEditing::cutRow);
    connect(m_copyButton, &QToolButton::clicked, m_editing, &ImageListEditing::copyRow);
    connect(m_pasteButton, &QToolButton::clicked, m_editing, &ImageListEditing::pasteRow);
    connect(m_deleteButton, &QToolButton::clicked, m_editing, &ImageListEditing::deleteRow);
    connect(m_deselectButton, &QPushButton::clicked, m_editing, &ImageListEditing::deselect);
    connect(m_clearButton, &QPushButton::clicked, m_editing, &ImageListEditing::clearRows);
    connect(m_setPropsButton, &QPushButton::clicked, this, &AnimatorPage::openImageProperties);
    connect(m_findMissingButton, &QPushButton::clicked, this, &AnimatorPage::findMissingPictures);

    // "Animation info".
    connect(m_frameDirEdit, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_editing->setSetting(AnimationModel::Setting::FrameDir, text);
    });
    connect(m_soundDirEdit, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_editing->setSetting(AnimationModel::Setting::SoundDir, text);
    });
    connect(m_widthEdit, &QLineEdit::textChanged, this, &AnimatorPage::widthEdited);
    connect(m_heightEdit, &QLineEdit::textChanged, this, &AnimatorPage::heightEdited);
    // After any change of the model's settings, the boxes are brought in line with it.
    connect(&m_document, &AnimationModel::settingsChanged, this, &AnimatorPage::showSettings);
}

void AnimatorPage::buildCommands()
{
    // The page's command buttons: Load, New and Save Animation, Exit, and
    // the HTML5 page.
    m_loadButton = named(new QPushButton(tr("Load Animation"), this), "Command4");
    m_newButton = named(new QPushButton(tr("&New Animation"), this), "Command17");
    m_saveButton = named(new QPushButton(tr("&Save Animation"), this), "Command8");
    m_exitButton = named(new QPushButton(tr("E&xit"), this), "Command2");
    m_webPageButton = named(new QPushButton(tr("HTML&5..."), this), "WebPageButton");
    m_webPageButton->setToolTip(tr("The animation as an HTML5 web page fragment"));
    // The window's keys for the same commands (Save Animation's key saves
    // the file alone).
    m_loadButton->setToolTip(tr("Load an animation file (Ctrl+O)"));
    m_newButton->setToolTip(tr("Start a new animation (Ctrl+N)"));
    m_saveButton->setToolTip(
        tr("Copy the applet HTML and save the animation (Ctrl+S saves the file alone)"));
    m_exitButton->setToolTip(tr("Exit the program (Ctrl+Q)"));
    connect(m_webPageButton, &QPushButton::clicked, this, &AnimatorPage::showWebPage);
    connect(m_saveButton, &QPushButton::clicked, this, &AnimatorPage::saveAnimation);
    connect(m_loadButton, &QPushButton::clicked, this, &AnimatorPage::loadRequested);
    connect(m_newButton, &QPushButton::clicked, this, &AnimatorPage::newRequested);
    // Exit closes the main window, which asks about unsaved changes first.
    connect(m_exitButton, &QPushButton::clicked, this, [this] { window()->close(); });
}

void AnimatorPage::startUp()
{
    // The combo's connection is made after its starting text is set, so that text is not passed to
    // m_editing as an edit.
    m_loopCombo->addItems(loopChoices());
    m_loopCombo->setEditText(m_document.settings().loop);
    connect(m_loopCombo, &QComboBox::editTextChanged, this, [this](const QString& text) {
        m_editing->setSetting(AnimationModel::Setting::Loop, text);
    });

    m_folderBrowser->driveList()->setFocus();
}

void AnimatorPage::showFolders()
{
    m_folderBrowser->startUp();
}

void AnimatorPage::setDriveOpener(DriveOpener opener)
{
    m_folderBrowser->setDriveOpener(std::move(opener));
}

void AnimatorPage::addChosenFile()
{
    // With no file chosen, Add adds a row with an empty name.
    const QStringList names = m_folderBrowser->chosenFileNames();
    addFiles(names.isEmpty() ? QStringList{QString()} : names);
}

void AnimatorPage::addFiles(const QStringList& names)
{
    // The names go to m_editing together with the folder the browser is showing.
    m_editing->addFiles(names, m_folderBrowser->currentFolder());
}

void AnimatorPage::rowSelected(int row)
{
    // The selection model is told of every row, including -1 for no selection. Only a real row
    // enables Set Properties and scrolls the columns.
    m_rowSelection->show(row);
    if (row < 0)
        return;
    m_setPropsButton->setEnabled(true);
    for (int c = 0; c < int(kImageColumnCount); ++c)
        m_columns[c]->scrollTo(m_document.index(row, c));
}

void AnimatorPage::scrollColumnsTo(int value)
{
    // Setting each bar emits valueChanged(), which calls this method again. The flag turns those
    // nested calls away, so one scroll sets each of the five bars once.
    if (m_scrollingColumns)
        return;
    m_scrollingColumns = true;
    for (QListView* view : m_columns)
        view->verticalScrollBar()->setValue(value);
    m_scrollingColumns = false;
}

void AnimatorPage::openImageProperties()
{
    const int row = m_document.selection();
    if (row < 0)
        return;
    // The dialog is given the row's entry as it stands before the edit. A picture is shown only
    // when the row names a frame.
    const ImageEntry& entry = m_document.animation().images().at(row);
    ImgProps dlg(entry, m_desktop, this);
    if (!entry.frame.isEmpty())
        dlg.showPicture(m_origins.picturePath(row));
    // One OK is one step back.
    if (dlg.exec() == QDialog::Accepted)
        m_editing->setProperties(row, dlg.editedRow());
}

void AnimatorPage::widthEdited(const QString& text)
{
    m_editing->setSetting(AnimationModel::Setting::Width, text);
    // The text is recorded first and only then checked, so a value that draws a warning still
    // becomes the setting.
    warnUnlessPositive(text, tr("Width"));
}

void AnimatorPage::heightEdited(const QString& text)
{
    m_editing->setSetting(AnimationModel::Setting::Height, text);
    warnUnlessPositive(text, tr("Height"));
}

void AnimatorPage::warnUnlessPositive(const QString& text, const QString& what)
{
    // Empty text draws no warning. A text whose numericValue() is 0 or less, such as "0", does.
    if (!text.isEmpty() && numericValue(text) <= 0)
        m_desktop.message(this, tr("Enter a positive number for Applet %1.").arg(what));
}

void AnimatorPage::showSettings()
{
    // Only boxes whose text differs are set: setting a box runs its checks,
    // and setting the box being typed in would move its cursor.
    const AnimationSettings& s = m_document.settings();
    // The comparison keeps setText() from running when the text is the same, which would otherwise
    // emit textChanged() again.
    const auto show = [](QLineEdit* box, const QString& text) {
        if (box->text() != text)
            box->setText(text);
    };
    show(m_widthEdit, s.width);
    show(m_heightEdit, s.height);
    show(m_frameDirEdit, s.frameDir);
    show(m_soundDirEdit, s.soundDir);
    // The loop combo is compared by its current text, in the same way as the line edits above.
    if (m_loopCombo->currentText() != s.loop)
        m_loopCombo->setEditText(s.loop);
}

bool AnimatorPage::readyForHtml(const QString& problem)
{
    // An empty problem text means the output can be made. Any other text is shown to the user and
    // the caller stops.
    if (problem.isEmpty())
        return true;
    m_desktop.message(this, problem);
    return false;
}

void AnimatorPage::saveAnimation()
{
    // The snippet is copied only if animationOutputProblem() returns nothing. The signal at the
    // end is emitted only after the copy and its message.
    if (!readyForHtml(animationOutputProblem(m_document.animation())))
        return;
    m_desktop.setClipboardText(makeAnimationSnippet(m_document.animation()));
    m_desktop.message(this, tr("A copy of the applet HTML code has been copied to the "
                               "Windows Clipboard.   Paste it into any HTML "
                               "document."));
    emit saveUnderNewNameRequested();
}

void AnimatorPage::showWebPage()
{
    // The web page has its own check, animationWebProblem(), separate from the one Save Animation
    // uses.
    if (!readyForHtml(animationWebProblem(m_document.animation())))
        return;
    const Animation& animation = m_document.animation();
    // The page is named after the animation's file: holiday.kva gives the
    // page "holiday", offered as holiday.html beside it.
    const QString file = m_document.filePath();
    const QString title = animationPageTitle(file);
    WebPageDialog dialog(makeAnimationFragment(animation), title, m_folderBrowser->currentFolder(),
                         m_desktop, this);
    // An animation that has no file path gets no suggested name or folder for the page.
    if (!file.isEmpty())
        dialog.setSaveName(title + QStringLiteral(".html"), QFileInfo(file).absolutePath());
    // The preview fragment is rebuilt on every call, using the preview folders as they are at that
    // moment. The page fragment made above is built once, before the dialog opens.
    dialog.setPreviewFragment(
        [this, &animation] { return makeAnimationFragment(animation, previewFolders()); });
    dialog.setPageMisses(
        [&animation](const QString& folder) { return picturesNotBeside(animation, folder); });
    dialog.exec();
}

// The live preview, its button below HTML&5...: it plays what "Open in
// Browser" would, follows the image list, the settings and the drive shown
// (pictures picked in no folder are looked for in the file list's folder),
// and its image follows the selected row and the other way round.
void AnimatorPage::addLivePreview()
{
    // The content is built on demand from the document, the preview folders and the current
    // folder, so each call reflects the latest state.
    auto* preview = m_preview = new LivePreview(this, m_desktop, [this] {
        PreviewContent content = animationPreview(m_document.animation(), previewFolders(),
                                                  m_folderBrowser->currentFolder());
        content.title = animationPageTitle(m_document.filePath());
        return content;
    });
    // Every kind of model change calls contentChanged(): cell edits, resets, inserted, removed and
    // moved rows, layout changes, settings changes, a new file path, and a new drive.
    connect(&m_document, &QAbstractItemModel::dataChanged, preview, &LivePreview::contentChanged);
    connect(&m_document, &QAbstractItemModel::modelReset, preview, &LivePreview::contentChanged);
    connect(&m_document, &QAbstractItemModel::rowsInserted, preview, &LivePreview::contentChanged);
    connect(&m_document, &QAbstractItemModel::rowsRemoved, preview, &LivePreview::contentChanged);
    connect(&m_document, &QAbstractItemModel::rowsMoved, preview, &LivePreview::contentChanged);
    connect(&m_document, &QAbstractItemModel::layoutChanged, preview, &LivePreview::contentChanged);
    connect(&m_document, &AnimationModel::settingsChanged, preview, &LivePreview::contentChanged);
    connect(&m_document, &AnimationDocument::filePathChanged, preview,
            &LivePreview::contentChanged);
    connect(m_folderBrowser->driveList(), &QComboBox::currentTextChanged, preview,
            &LivePreview::contentChanged);
    // Selection and preview follow each other: a selected row shows its frame, and a frame shown
    // in the preview selects its row.
    connect(&m_document, &AnimationModel::selectionChanged, preview, &LivePreview::showFrame);
    connect(preview, &LivePreview::frameShown, &m_document, &AnimationModel::select);
}

// Where the previews and Image Properties find the pictures and sounds on
// this computer.
AnimationFragmentOptions AnimatorPage::previewFolders() const
{
    // Image Properties and both previews take their folders from m_origins through this one
    // method.
    return m_origins.previewFolders();
}

void AnimatorPage::addEditing()
{
    QVector<QListView*> views(std::begin(m_columns), std::end(m_columns));
    m_editing->setColumns(views);
    // The loop combo is passed both as itself and through its line edit.
    m_editing->setSettingBoxes({m_frameDirEdit, m_soundDirEdit, m_loopCombo,
                                m_loopCombo->lineEdit(), m_widthEdit, m_heightEdit});
    connect(m_editing, &ImageListEditing::propertiesRequested, this,
            &AnimatorPage::openImageProperties);

    // The page owns the drop handling through m_drops, which lives as long as the page does.
    m_drops = std::make_unique<ImageListDrops>(m_document, m_desktop, this);
    QVector<ImageColumnView*> columns;
    for (QListView* view : m_columns)
        columns << static_cast<ImageColumnView*>(view);
    m_drops->setColumns(columns);
    // When an animation file is dropped rather than pictures, its path leaves the page as the
    // animationDropped signal.
    m_drops->setAnimationDropped([this](const QString& path) { emit animationDropped(path); });
    for (ImageColumnView* column : columns)
        column->setRowDragDrop(m_drops.get());
}

} // namespace corvanta
