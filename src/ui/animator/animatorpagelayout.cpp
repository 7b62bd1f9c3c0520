// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
// The Animator page's widgets: how the two frames are made and named, how
// everything is arranged on the page, and the order Tab goes through it.
// What the widgets do is set up in animatorpage.cpp.
#include "animator/animatorpage.h"
#include "animator/publishaction.h"
#include "document/animationdocument.h"
#include "folders/folderbrowser.h"
#include "preview/livepreview.h"
#include "widgets/drawnicons.h"
#include "widgets/widgethelpers.h"
#include "widgets/windowplacement.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace corvanta {

void AnimatorPage::buildEditFrame()
{
    // "Edit Image List".
    auto* editFrame = named(new QGroupBox(tr("Edit Image List"), this), "Frame1");
    m_editFrame = editFrame;
    // The buttons carry the program's own pictures, drawn at the size and
    // pixel density they are shown at and in the palette's colours. Asking
    // the desktop's icon theme instead would load the theme's index and its
    // icon plugins before the window can first be painted. The pictures and
    // their buttons grow with the font from 16 and 24 pixels.
    const int pictureSide = qRound(16 * fontGrowth(editFrame));
    const auto pictureButton = [editFrame, pictureSide](const char* name, EditPicture picture,
                                                        const QString& tip) {
        auto* button = named(new QToolButton(editFrame), name);
        button->setIcon(drawnIcon(picture, button));
        button->setIconSize(QSize(pictureSide, pictureSide));
        button->setFixedSize(pictureSide + 8, pictureSide + 8);
        button->setToolTip(tip);
        button->setFocusPolicy(Qt::StrongFocus);
        return button;
    };
    m_cutButton = pictureButton("SSCommand1", EditPicture::Cut, tr("Cut"));
    m_copyButton = pictureButton("SSCommand2", EditPicture::Copy, tr("Copy"));
    m_pasteButton = pictureButton("SSCommand3", EditPicture::Paste, tr("Paste"));
    m_deleteButton = pictureButton("SSCommand4", EditPicture::Delete, tr("Delete"));
    m_deselectButton = named(new QPushButton(tr("&Deselect"), editFrame), "Command3");
    m_clearButton = named(new QPushButton(tr("C&lear All"), editFrame), "Command7");
    m_setPropsButton = named(new QPushButton(tr("Set &Properties"), editFrame), "SetPropsButton");
    QFont bold = m_setPropsButton->font();
    bold.setBold(true);
    m_setPropsButton->setFont(bold);
    m_setPropsButton->setEnabled(false);
    m_findMissingButton =
        named(new QPushButton(tr("&Find Missing Pictures..."), editFrame), "FindMissingButton");
    m_findMissingButton->setToolTip(
        tr("Finds the pictures of the list that are not where they were, in a folder you choose"));

    auto* pictures = new QHBoxLayout;
    pictures->setSpacing(3);
    for (QToolButton* button : {m_cutButton, m_copyButton, m_pasteButton, m_deleteButton})
        pictures->addWidget(button);
    pictures->addStretch();
    auto* editLayout = new QGridLayout(editFrame);
    editLayout->setContentsMargins(6, 2, 6, 6);
    editLayout->setSpacing(4);
    editLayout->addLayout(pictures, 0, 0, 1, 2);
    editLayout->addWidget(m_deselectButton, 1, 0);
    editLayout->addWidget(m_clearButton, 1, 1);
    editLayout->addWidget(m_setPropsButton, 2, 0, 1, 2);
    editLayout->addWidget(m_findMissingButton, 3, 0, 1, 2);
}

void AnimatorPage::buildMissingNotice()
{
    m_missingNotice = named(new QFrame(this), "MissingNotice");
    m_missingNotice->setFrameShape(QFrame::StyledPanel);
    m_missingNotice->setAutoFillBackground(true);
    m_missingNotice->setBackgroundRole(QPalette::ToolTipBase);
    m_missingNotice->setForegroundRole(QPalette::ToolTipText);
    m_missingNoticeText = named(new QLabel(m_missingNotice), "MissingNoticeText");
    m_missingNoticeText->setWordWrap(true);
    auto* find = named(new QPushButton(tr("Find Them..."), m_missingNotice), "FindMissingNow");
    auto* close = named(new QToolButton(m_missingNotice), "CloseMissingNotice");
    close->setAutoRaise(true);
    close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    close->setToolTip(tr("Close"));
    close->setAccessibleName(tr("Close"));
    auto* layout = new QHBoxLayout(m_missingNotice);
    layout->setContentsMargins(6, 2, 2, 2);
    layout->addWidget(m_missingNoticeText, 1);
    layout->addWidget(find);
    layout->addWidget(close);
    m_missingNotice->hide();
    connect(find, &QPushButton::clicked, this, &AnimatorPage::findMissingPictures);
    connect(close, &QToolButton::clicked, m_missingNotice, &QWidget::hide);
    // The notice is about the animation that was loaded: a new one, or the
    // same under another name, is not told of it (the marks in the list
    // stay while pictures are missing).
    connect(&m_document, &AnimationDocument::filePathChanged, m_missingNotice, &QWidget::hide);
}

void AnimatorPage::buildInfoFrame()
{
    // "Animation info".
    auto* infoFrame = named(new QGroupBox(tr("Animation info"), this), "Frame2");
    m_infoFrame = infoFrame;
    m_frameDirEdit = named(new QLineEdit(infoFrame), "Text1");
    m_soundDirEdit = named(new QLineEdit(infoFrame), "Text14");
    m_loopCombo = named(new QComboBox(infoFrame), "Combo3");
    makeFreeTextCombo(m_loopCombo);
    m_loopCombo->setMinimumContentsLength(8);
    m_loopCombo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_widthEdit = named(new QLineEdit(infoFrame), "Text20");
    m_heightEdit = named(new QLineEdit(infoFrame), "Text21");
    for (QLineEdit* box : {m_widthEdit, m_heightEdit})
        box->setMaximumWidth(box->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 6 + 12);

    auto* infoLayout = new QGridLayout(infoFrame);
    infoLayout->setContentsMargins(6, 2, 6, 6);
    infoLayout->setHorizontalSpacing(4);
    infoLayout->setVerticalSpacing(3);
    infoLayout->addWidget(
        heading(tr("Directory where images will reside:"), infoFrame, m_frameDirEdit), 0, 0, 1, 2);
    infoLayout->addWidget(m_frameDirEdit, 0, 2, 1, 3);
    infoLayout->addWidget(
        heading(tr("Directory where sounds will reside:"), infoFrame, m_soundDirEdit), 1, 0, 1, 2);
    infoLayout->addWidget(m_soundDirEdit, 1, 2, 1, 3);
    infoLayout->addWidget(heading(tr("Loop the animation:"), infoFrame, m_loopCombo), 2, 0);
    infoLayout->addWidget(m_loopCombo, 2, 1, 1, 2);
    auto* sizes = new QHBoxLayout;
    sizes->setSpacing(4);
    sizes->addWidget(heading(tr("Applet Width:"), infoFrame, m_widthEdit));
    sizes->addWidget(m_widthEdit);
    sizes->addSpacing(8);
    sizes->addWidget(heading(tr("Applet Height:"), infoFrame, m_heightEdit));
    sizes->addWidget(m_heightEdit);
    sizes->addStretch();
    infoLayout->addLayout(sizes, 3, 0, 1, 5);
    infoLayout->setColumnStretch(4, 1);
}

void AnimatorPage::arrangeLayout()
{
    auto* columns = new QGridLayout;
    columns->setHorizontalSpacing(2);
    columns->setVerticalSpacing(1);
    // The names take most of the list's room; a pause or a transition code
    // is short.
    static const int columnStretch[kImageColumnCount] = {46, 11, 17, 13, 13};
    for (int c = 0; c < int(kImageColumnCount); ++c) {
        columns->addWidget(
            heading(m_document.headerData(c, Qt::Horizontal).toString(), this, m_columns[c]), 0, c);
        columns->addWidget(m_columns[c], 1, c);
        columns->setColumnStretch(c, columnStretch[c]);
    }

    // The Add button stands above the file list.
    auto* browser = new QVBoxLayout;
    browser->setSpacing(1);
    browser->addWidget(m_addButton);
    browser->addWidget(m_folderBrowser, 1);

    auto* commands = new QVBoxLayout;
    commands->setSpacing(4);
    commands->addStretch();
    for (QPushButton* button :
         {m_loadButton, m_newButton, m_saveButton, m_exitButton, m_webPageButton})
        commands->addWidget(button);
    commands->addWidget(m_preview->button());
    commands->addWidget(m_publishAction->button());

    auto* top = new QHBoxLayout;
    top->setSpacing(8);
    // The file list takes two fifths of the browser's share, so the two
    // sides share the width about evenly: in a window of 1280 pixels both
    // the file list and the image list's names are some 250 pixels wide.
    auto* list = new QVBoxLayout;
    list->setSpacing(2);
    list->addWidget(m_missingNotice);
    list->addLayout(columns, 1);
    top->addLayout(list, 47);
    top->addLayout(browser, 53);
    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(6);
    bottom->addWidget(m_editFrame);
    bottom->addWidget(m_infoFrame, 1);
    bottom->addLayout(commands);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(4);
    layout->addLayout(top, 1);
    layout->addLayout(bottom);
}

void AnimatorPage::setTabOrder()
{
    const QList<QWidget*> order = {
        m_folderBrowser->driveList(),
        m_folderBrowser->folderTree(),
        m_folderBrowser->fileList(),
        m_addButton,
        m_columns[0],
        m_columns[1],
        m_columns[2],
        m_columns[3],
        m_columns[4],
        m_cutButton,
        m_copyButton,
        m_pasteButton,
        m_deleteButton,
        m_deselectButton,
        m_clearButton,
        m_setPropsButton,
        m_findMissingButton,
        m_frameDirEdit,
        m_soundDirEdit,
        m_loopCombo,
        m_widthEdit,
        m_heightEdit,
        m_loadButton,
        m_newButton,
        m_saveButton,
        m_exitButton,
        m_webPageButton,
        m_preview->button(),
        m_publishAction->button(),
    };
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));
}

} // namespace corvanta
