// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
// Very long texts in the image list. Prints
//   - the time to repaint the names column (List1) when a row's name is
//     1,000,000 or 5,000,000 characters long (goal: a few ms, whatever the
//     length);
//   - for rows offered in the program's own clipboard and drag format (a
//     20,000,000-character name pasted or dropped, and 40 MB of row data
//     beside a short name, as another program may offer it): how long the
//     window stalls on the paste or drop until it has repainted, how long
//     one later repaint takes, the peak memory and whether the row went in
//     (goal: refused at once, with the beep).
// Each case runs in a fresh child process (this program run again with
// --child), so that its peak resident size (VmHWM of /proc/self/status) is
// its own; "+MB" is the growth of the peak over the resident size just
// before the paste or drop, with the offered data already made (the peak
// starts afresh there).

#include "benchutil.h"
#include "document/commands/addimagescommand.h"
#include "model/rowmime.h"
#include "quietdesktop.h"
#include "window/mainwindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QListView>
#include <QMimeData>
#include <cstdio>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

using namespace corvanta;

namespace {

// The quiet desktop with a clipboard that also holds the program's own row
// data, and a count of beeps.
class ClipboardDesktop : public bench::QuietDesktop
{
public:
    void setClipboardTextAndData(const QString& text, const QString& mimeType,
                                 const QByteArray& data) override
    {
        setClipboardText(text);
        m_mimeType = mimeType;
        m_data = data;
    }
    QByteArray clipboardData(const QString& mimeType) const override
    {
        return mimeType == m_mimeType ? m_data : QByteArray();
    }
    void beep() override { ++beeps; }

    int beeps = 0;

private:
    QString m_mimeType;
    QByteArray m_data;
};

using bench::statusKb;

// Starts the peak resident size afresh, so that making the offered data
// (whose buffer grows by copies) does not count in the peak.
void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

double msSince(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

QListView* column(VizuZedoDizid& window, const char* name)
{
    return window.findChild<QListView*>(QLatin1String(name));
}

// Repaints the whole names column at once, as an expose does.
double repaintMs(VizuZedoDizid& window)
{
    QElapsedTimer timer;
    timer.start();
    column(window, "List1")->viewport()->repaint();
    return msSince(timer);
}

// The median of a few repaints; fewer when each takes long.
double medianRepaintMs(VizuZedoDizid& window)
{
    std::vector<double> times;
    QElapsedTimer total;
    total.start();
    while (times.size() < 15 && (times.size() < 3 || total.elapsed() < 2000))
        times.push_back(repaintMs(window));
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

int repaintCase(qsizetype length)
{
    ClipboardDesktop desktop;
    VizuZedoDizid window(desktop);
    window.show();
    QVector<ImageEntry> rows;
    rows.append(ImageEntry{QStringLiteral("before.gif"), {}, {}, {}, {}});
    rows.append(ImageEntry{QString(length, u'n'), {}, {}, {}, {}});
    rows.append(ImageEntry{QStringLiteral("after.gif"), {}, {}, {}, {}});
    window.document().push(
        new InsertRowsCommand(window.document(), 0, rows, QStringLiteral("Insert")));
    QApplication::processEvents();
    std::printf("  repaint of the names column with a %lld-character name: %.2f ms\n",
                qlonglong(length), medianRepaintMs(window));
    return 0;
}

enum class Way { Paste, Drop };

int offerCase(Way way, const QString& text, const ImageEntry& row)
{
    ClipboardDesktop desktop;
    VizuZedoDizid window(desktop);
    window.show();
    window.document().push(new AddImagesCommand(window.document(), {QStringLiteral("first.gif")}));
    QApplication::processEvents();

    const QByteArray data = encodeImageRows({row});
    QMimeData mime;
    if (way == Way::Paste) {
        desktop.setClipboardTextAndData(text, kImageRowsMimeType, data);
    } else {
        mime.setText(text);
        mime.setData(kImageRowsMimeType, data);
    }
    const int rowsBefore = window.document().rowCount();
    resetPeak();
    const long rssBefore = statusKb("VmRSS");

    QElapsedTimer timer;
    timer.start();
    if (way == Way::Paste) {
        window.findChild<QAbstractButton*>(QStringLiteral("SSCommand3"))->click();
    } else {
        QWidget* viewport = column(window, "List1")->viewport();
        const QPoint at(5, 1);
        const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter(at, offered, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &enter);
        QDragMoveEvent move(at, offered, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        QDropEvent drop(at, offered, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &drop);
    }
    QApplication::processEvents();
    window.repaint();
    const double stallMs = msSince(timer);
    const double laterMs = repaintMs(window);
    const long peak = statusKb("VmHWM");
    const int added = window.document().rowCount() - rowsBefore;
    std::printf("  stall %.0f ms, a later repaint %.1f ms, peak %.0f MB (+%.0f MB); %s, %d beep\n",
                stallMs, laterMs, double(peak) / 1024, double(peak - rssBefore) / 1024,
                added > 0 ? "the row went in" : "refused", desktop.beeps);
    return 0;
}

int child(const char* which)
{
    const QString hugeName(20'000'000, u'n');
    const ImageEntry hugeRow{hugeName, QStringLiteral("100"), {}, {}, {}};
    // 40 MB of row data beside the short name "a.gif".
    const ImageEntry foreignRow{QStringLiteral("a.gif"), {}, {}, QString(20'000'000, u'u'), {}};
    if (std::strcmp(which, "repaint-1m") == 0)
        return repaintCase(1'000'000);
    if (std::strcmp(which, "repaint-5m") == 0)
        return repaintCase(5'000'000);
    if (std::strcmp(which, "paste-name") == 0)
        return offerCase(Way::Paste, hugeName, hugeRow);
    if (std::strcmp(which, "drop-name") == 0)
        return offerCase(Way::Drop, hugeName, hugeRow);
    if (std::strcmp(which, "paste-foreign") == 0)
        return offerCase(Way::Paste, foreignRow.frame, foreignRow);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--child") == 0) {
        QApplication app(argc, argv);
        return child(argv[2]);
    }
    const struct
    {
        const char* id;
        const char* title;
    } cases[] = {
        {"repaint-1m", "Repainting a 1,000,000-character name"},
        {"repaint-5m", "Repainting a 5,000,000-character name"},
        {"paste-name", "Paste of a row with a 20,000,000-character name (own format)"},
        {"drop-name", "Drop of a row with a 20,000,000-character name (own format)"},
        {"paste-foreign", "Paste of 40 MB of row data beside the name \"a.gif\""},
    };
    for (const auto& c : cases) {
        std::printf("%s (fresh process)\n", c.title);
        std::fflush(stdout);
        if (!bench::runChild(argv[0], c.id)) {
            std::printf("  the child failed\n");
            return 1;
        }
    }
    return 0;
}
