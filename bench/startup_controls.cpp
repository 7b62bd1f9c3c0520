// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
// The main window's kinds and numbers of standard controls, with their
// texts, and nothing behind them: no models, no folders, no threads. It shows
// what the controls alone cost to make and paint, next to the empty window
// and to the program itself.
#include "firstpaint.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

int main(int argc, char* argv[])
{
    corvanta::bench::markPhase("main");
    QApplication app(argc, argv);
    corvanta::bench::markPhase("app");
    corvanta::bench::FirstPaintReporter reporter(app);

    QMainWindow window;
    window.menuBar()->addAction(QStringLiteral("&About..."));
    window.menuBar()->addAction(QStringLiteral("&Help..."));
    auto* tabs = new QTabWidget;
    window.setCentralWidget(tabs);
    auto* page = new QWidget;

    auto* columns = new QGridLayout;
    for (const char* title : {"Image List:", "Pause", "Transition", "URL", "Sound"}) {
        const int c = columns->columnCount();
        columns->addWidget(new QLabel(QLatin1String(title)), 0, c);
        columns->addWidget(new QListView, 1, c);
    }
    auto* browser = new QGridLayout;
    browser->addWidget(new QPushButton(QStringLiteral("<---  &Add to Image List")), 0, 0, 1, 2);
    browser->addWidget(new QLabel(QStringLiteral("GIF or JPEG Files:")), 1, 0);
    browser->addWidget(new QLabel(QStringLiteral("Directories:")), 1, 1);
    browser->addWidget(new QListView, 2, 0, 2, 1);
    browser->addWidget(new QTreeView, 2, 1);
    auto* drives = new QComboBox;
    drives->addItem(QStringLiteral("/"));
    browser->addWidget(drives, 3, 1);

    auto* edit = new QGroupBox(QStringLiteral("Edit Image List"));
    auto* editLayout = new QGridLayout(edit);
    auto* pictures = new QHBoxLayout;
    for (int i = 0; i < 4; ++i)
        pictures->addWidget(new QToolButton);
    editLayout->addLayout(pictures, 0, 0, 1, 2);
    editLayout->addWidget(new QPushButton(QStringLiteral("&Deselect")), 1, 0);
    editLayout->addWidget(new QPushButton(QStringLiteral("C&lear All")), 1, 1);
    auto* properties = new QPushButton(QStringLiteral("Set &Properties"));
    QFont bold = properties->font();
    bold.setBold(true);
    properties->setFont(bold);
    editLayout->addWidget(properties, 2, 0, 1, 2);

    auto* info = new QGroupBox(QStringLiteral("Animation info"));
    auto* infoLayout = new QGridLayout(info);
    infoLayout->addWidget(new QLabel(QStringLiteral("Directory where images will reside:")), 0, 0);
    infoLayout->addWidget(new QLineEdit, 0, 1);
    infoLayout->addWidget(new QLabel(QStringLiteral("Directory where sounds will reside:")), 1, 0);
    infoLayout->addWidget(new QLineEdit, 1, 1);
    infoLayout->addWidget(new QLabel(QStringLiteral("Loop the animation:")), 2, 0);
    auto* loop = new QComboBox;
    loop->setEditable(true);
    loop->addItem(QStringLiteral("0 - Infinite"));
    infoLayout->addWidget(loop, 2, 1);
    auto* sizes = new QHBoxLayout;
    sizes->addWidget(new QLabel(QStringLiteral("Applet Width:")));
    sizes->addWidget(new QLineEdit);
    sizes->addWidget(new QLabel(QStringLiteral("Applet Height:")));
    sizes->addWidget(new QLineEdit);
    infoLayout->addLayout(sizes, 3, 0, 1, 2);

    auto* commands = new QVBoxLayout;
    for (const char* text :
         {"Load Animation", "&New Animation", "&Save Animation", "E&xit", "HTML&5..."})
        commands->addWidget(new QPushButton(QLatin1String(text)));

    auto* top = new QHBoxLayout;
    top->addLayout(columns, 62);
    top->addLayout(browser, 38);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(edit);
    bottom->addWidget(info, 1);
    bottom->addLayout(commands);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(top, 1);
    layout->addLayout(bottom);

    tabs->addTab(page, QStringLiteral("&Animator"));
    for (const char* caption : {"&Dynamic Button", "S&wirly Text", "&Typewriter Text"})
        tabs->addTab(new QWidget, QLatin1String(caption));
    window.resize(641, 417 + window.menuBar()->sizeHint().height());
    window.show();
    corvanta::bench::markPhase("shown");
    return app.exec();
}
