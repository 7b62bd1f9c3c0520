// Editing a long image list while the five columns show it. For 1,000 and
// 100,000 rows, prints the median time of one add in the middle, one paste
// and one cut of the selected row, each including the views' update, and the
// ratio between the two sizes (goal: at most 20 for a 100-fold longer list).

#include "benchutil.h"
#include "quietdesktop.h"
#include "mainwindow.h"

#include <QApplication>
#include <QListView>
#include <cstdio>

using namespace corvanta;

namespace {

struct Times
{
    double add, paste, cut;
    int resets;        // model resets and layout changes seen during the operations
    bool uniformSizes; // every column view declares rows of one size
};

Times measure(int rows)
{
    bench::QuietDesktop desktop;
    VizuZedoDizid window(desktop);
    window.show();
    AnimationModel& model = window.animationModel();

    QVector<ImageEntry> entries;
    entries.reserve(rows);
    for (int i = 0; i < rows; ++i)
        entries.append(ImageEntry{QStringLiteral("frame%1.gif").arg(i), {}, {}, {}, {}});
    model.replaceAll(AnimationSettings{}, entries);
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
        model.add(QStringLiteral("added.gif"));
        settle();
    });
    for (int i = 0; i < runs; ++i) {
        model.select(middle);
        model.removeSelected();
    }
    settle();

    t.paste = corvanta::bench::medianNs(runs, [&] {
        model.select(middle);
        model.paste(QStringLiteral("pasted.gif"));
        settle();
    });
    t.cut = corvanta::bench::medianNs(runs, [&] {
        model.select(middle);
        model.cutSelected();
        settle();
    });
    if (model.rowCount() != rows)
        std::fprintf(stderr, "row count drifted: %d, expected %d\n", model.rowCount(), rows);
    return t;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::printf("%8s %14s %14s %14s\n", "rows", "add us", "paste us", "cut us");
    const Times small = measure(1000);
    std::printf("%8d %14.1f %14.1f %14.1f\n", 1000, small.add / 1e3, small.paste / 1e3,
                small.cut / 1e3);
    const Times large = measure(100000);
    std::printf("%8d %14.1f %14.1f %14.1f\n", 100000, large.add / 1e3, large.paste / 1e3,
                large.cut / 1e3);
    std::printf("\nratio 100,000 / 1,000 rows (goal <= 20): add %.1f, paste %.1f, cut %.1f\n",
                large.add / small.add, large.paste / small.paste, large.cut / small.cut);
    std::printf("uniform item sizes in all five columns: %s; model resets or layout changes "
                "during the operations: %d\n",
                small.uniformSizes && large.uniformSizes ? "yes" : "no",
                small.resets + large.resets);
    return 0;
}
