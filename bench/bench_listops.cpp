// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
// Editing a long image list while the five columns show it, with every edit
// going through the undo history as the Animator page's commands do. For
// 1,000 and 100,000 rows, prints the median time of one add in the middle,
// one paste, one cut of the selected row, one undo and one redo, each
// including the views' update, and the ratio between the two sizes (goal: at
// most 20 for a 100-fold longer list). Then makes 100,000 edits (adds,
// pastes, cuts, row properties and settings in turn) and prints the memory
// the undo history holds for them.

#include "benchutil.h"
#include "document/commands/addimagescommand.h"
#include "document/commands/clearimagescommand.h"
#include "document/commands/pasterowcommand.h"
#include "document/commands/removerowscommand.h"
#include "document/commands/setpropertiescommand.h"
#include "document/commands/setsettingcommand.h"
#include "quietdesktop.h"
#include "window/mainwindow.h"

#include <QApplication>
#include <QListView>
#include <QUndoStack>
#include <cstdio>
#include <malloc.h>

using namespace corvanta;

namespace {

struct Times
{
    double add, paste, cut, undo, redo;
    int resets;        // model resets and layout changes seen during the operations
    bool uniformSizes; // every column view declares rows of one size
};

QVector<ImageEntry> makeRows(int rows)
{
    QVector<ImageEntry> entries;
    entries.reserve(rows);
    for (int i = 0; i < rows; ++i)
        entries.append(ImageEntry{QStringLiteral("frame%1.gif").arg(i), {}, {}, {}, {}});
    return entries;
}

// The list's rows replaced by `rows` and a new history started, as a Load
// leaves them.
void startWith(AnimationDocument& document, const QVector<ImageEntry>& rows)
{
    if (document.rowCount() > 0)
        document.push(new ClearImagesCommand(document));
    document.push(new InsertRowsCommand(document, 0, rows, QStringLiteral("Insert")));
    document.undoStack()->clear();
}

void cutSelected(AnimationDocument& document)
{
    if (RemoveRowsCommand* cut = RemoveRowsCommand::cutSelected(document))
        document.push(cut);
}

Times measure(int rows)
{
    bench::QuietDesktop desktop;
    VizuZedoDizid window(desktop);
    window.show();
    AnimationDocument& model = window.document();
    QUndoStack& history = *model.undoStack();
    startWith(model, makeRows(rows));
    QApplication::processEvents();

    Times t{};
    t.uniformSizes = true;
    for (const char* name : {"List1", "List3", "List4", "List5", "List6"}) {
        auto* view = window.findChild<QListView*>(QLatin1String(name));
        t.uniformSizes = t.uniformSizes && view && view->uniformItemSizes();
    }
    const auto countReset = [&t] { ++t.resets; };
    QObject::connect(&model, &QAbstractItemModel::modelAboutToBeReset, countReset);
    QObject::connect(&model, &QAbstractItemModel::layoutAboutToBeChanged, countReset);

    const int middle = rows / 2;
    const int runs = 31;
    auto settle = [] { QApplication::processEvents(); };

    // What the adds and pastes put in is taken out again outside the timings
    // (the cuts take the pasted rows), so the list stays within a few dozen
    // rows of its length.
    t.add = corvanta::bench::medianNs(runs, [&] {
        model.select(middle);
        model.push(new AddImagesCommand(model, {QStringLiteral("added.gif")}));
        settle();
    });
    for (int i = 0; i < runs; ++i) {
        model.select(middle);
        model.push(RemoveRowsCommand::deleteSelected(model));
    }
    settle();

    t.paste = corvanta::bench::medianNs(runs, [&] {
        model.select(middle);
        model.push(new PasteRowCommand(model, QStringLiteral("pasted.gif")));
        settle();
    });
    t.cut = corvanta::bench::medianNs(runs, [&] {
        model.select(middle);
        cutSelected(model);
        settle();
    });
    // Undo and redo of the cuts: the rows go back in the middle and out
    // again.
    t.undo = corvanta::bench::medianNs(runs, [&] {
        history.undo();
        settle();
    });
    t.redo = corvanta::bench::medianNs(runs, [&] {
        history.redo();
        settle();
    });
    if (model.rowCount() != rows)
        std::fprintf(stderr, "row count drifted: %d, expected %d\n", model.rowCount(), rows);
    return t;
}

// Bytes the heap gives out now.
size_t heapInUse()
{
    return mallinfo2().uordblks;
}

// 100,000 edits on a list of 1,000 rows; what the history holds for them.
void historyMemory()
{
    constexpr int kEdits = 100000;
    bench::QuietDesktop desktop;
    VizuZedoDizid window(desktop);
    window.show();
    AnimationDocument& model = window.document();
    startWith(model, makeRows(1000));
    QApplication::processEvents();

    const size_t before = heapInUse();
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < kEdits; ++i) {
        const int row = (i * 7919) % model.rowCount();
        model.select(row);
        switch (i % 5) {
        case 0:
            model.push(new AddImagesCommand(model, {QStringLiteral("added%1.gif").arg(i)}));
            break;
        case 1:
            model.push(new PasteRowCommand(model, QStringLiteral("pasted%1.gif").arg(i)));
            break;
        case 2:
            cutSelected(model);
            break;
        case 3:
            model.push(new SetPropertiesCommand(model, row,
                                                {{},
                                                 QString::number(i),
                                                 QStringLiteral("fade"),
                                                 QStringLiteral("http://example.org/%1").arg(i),
                                                 QString()}));
            break;
        case 4:
            model.push(
                new SetSettingCommand(model, AnimationModel::Setting::Width, QString::number(i)));
            model.endTyping();
            break;
        }
    }
    const double editMs = clock.nsecsElapsed() / 1e6;
    QApplication::processEvents();
    const int steps = model.undoStack()->count();
    const size_t withHistory = heapInUse();
    model.undoStack()->clear();
    const size_t cleared = heapInUse();
    const double held = double(withHistory) - double(cleared);
    std::printf("\n%d edits (add, paste, cut, properties, width in turn) in %.0f ms, %d undo "
                "steps:\nthe undo history holds %.1f MB (%.0f bytes a step); the whole heap grew "
                "%.1f MB\n",
                kEdits, editMs, steps, held / 1e6, held / std::max(1, steps),
                (double(withHistory) - double(before)) / 1e6);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::printf("%8s %10s %10s %10s %10s %10s\n", "rows", "add us", "paste us", "cut us", "undo us",
                "redo us");
    const Times small = measure(1000);
    std::printf("%8d %10.1f %10.1f %10.1f %10.1f %10.1f\n", 1000, small.add / 1e3,
                small.paste / 1e3, small.cut / 1e3, small.undo / 1e3, small.redo / 1e3);
    const Times large = measure(100000);
    std::printf("%8d %10.1f %10.1f %10.1f %10.1f %10.1f\n", 100000, large.add / 1e3,
                large.paste / 1e3, large.cut / 1e3, large.undo / 1e3, large.redo / 1e3);
    std::printf("\nratio 100,000 / 1,000 rows (goal <= 20): add %.1f, paste %.1f, cut %.1f, "
                "undo %.1f, redo %.1f\n",
                large.add / small.add, large.paste / small.paste, large.cut / small.cut,
                large.undo / small.undo, large.redo / small.redo);
    std::printf("uniform item sizes in all five columns: %s; model resets or layout changes "
                "during the operations: %d\n",
                small.uniformSizes && large.uniformSizes ? "yes" : "no",
                small.resets + large.resets);
    historyMemory();
    return 0;
}
