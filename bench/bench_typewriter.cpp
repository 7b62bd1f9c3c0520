// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
// Opening the Typewriter Text page with a long text kept from the last run:
// a text of N characters without a blank (the worst case for wrapping) is
// put into the settings, the main window is shown on its first page, and
// the time from choosing the Typewriter tab until the page has been laid
// out and painted is printed, with the time of one key typed at the end of
// the text and of one resize of the window. Each length is compared with a
// text of one character, opened in the same run. Goal: opening takes at
// most a few hundred milliseconds and at most 3 times the one character,
// whatever the settings hold.
//   bench_typewriter [N ...]    default: 100000 1000000

#include "window/mainwindow.h"
#include "quietdesktop.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <memory>

using namespace corvanta;

namespace {

class KeepingDesktop : public bench::QuietDesktop
{
public:
    explicit KeepingDesktop(const QString& file)
        : m_store(std::make_unique<QSettings>(file, QSettings::IniFormat))
    {
    }
    QSettings* settings() override { return m_store.get(); }

private:
    std::unique_ptr<QSettings> m_store;
};

double msSince(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

double measure(qsizetype length)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("kept.ini"));
    {
        QSettings store(file, QSettings::IniFormat);
        store.setValue(QStringLiteral("typewriter/text"), QString(length, QLatin1Char('x')));
    }
    KeepingDesktop desktop(file);
    VizuZedoDizid window(desktop);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return -1;
    auto* tabs = window.findChild<QTabWidget*>();

    QElapsedTimer timer;
    timer.start();
    tabs->setCurrentIndex(3);
    QApplication::processEvents();
    window.repaint();
    const double openMs = msSince(timer);

    auto* text = window.findChild<QPlainTextEdit*>(QStringLiteral("Text16"));
    text->setFocus();
    text->moveCursor(QTextCursor::End);
    timer.restart();
    QTest::keyClick(text, Qt::Key_Y);
    QApplication::processEvents();
    window.repaint();
    const double keyMs = msSince(timer);

    timer.restart();
    window.resize(window.size() + QSize(40, 0));
    QApplication::processEvents();
    window.repaint();
    const double resizeMs = msSince(timer);

    std::printf("%10lld %10lld %12.1f %10.1f %10.1f", qlonglong(length),
                qlonglong(text->document()->characterCount() - 1), openMs, keyMs, resizeMs);
    std::fflush(stdout);
    return openMs;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QList<qsizetype> lengths;
    for (int i = 1; i < argc; ++i)
        lengths << QByteArray(argv[i]).toLongLong();
    if (lengths.isEmpty())
        lengths = {100'000, 1'000'000};
    std::printf("%10s %10s %12s %10s %10s %14s\n", "kept", "in box", "open ms", "key ms",
                "resize ms", "open / 1 char");
    const double oneChar = measure(1);
    std::printf("\n");
    for (qsizetype length : lengths) {
        const double openMs = measure(length);
        std::printf(" %14.2f (goal <= 3)\n", openMs / oneChar);
    }
    return 0;
}
