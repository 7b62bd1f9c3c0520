// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
// Start-up of Corvanta against a bare Qt Widgets program: starts each in
// turn, in rotating order, and takes the time from starting the process to
// its first frame reaching the display, and its peak resident memory.
// Prints the medians and the ratios to the bare program (goals for
// Corvanta: time <= 1.3, memory <= 1.2). Two more programs show where the
// difference comes from: the bare window with one line of text, and the
// main window's standard controls with nothing behind them. The controls
// program is also the yardstick for what Corvanta itself adds (goal: time
// and memory within 1.05 times the controls program's). Runs on whatever
// platform QT_QPA_PLATFORM names; use xvfb-run for a real X server.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Sample
{
    double ms;
    long kb;
};

bool runOnce(const QString& program, Sample* sample)
{
    QProcess process;
    QElapsedTimer timer;
    timer.start();
    process.start(program, {});
    if (!process.waitForStarted(10000))
        return false;
    QByteArray out;
    while (!out.contains('\n') && process.waitForReadyRead(20000))
        out += process.readAllStandardOutput();
    const double ms = timer.nsecsElapsed() / 1e6;
    process.waitForFinished(10000);
    const QList<QByteArray> words = out.trimmed().split(' ');
    if (words.size() != 2 || words.at(0) != "painted")
        return false;
    *sample = {ms, words.at(1).toLong()};
    return true;
}

template <typename T> T median(std::vector<T> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Program
{
    const char* name;
    const char* what;
    std::vector<double> ms;
    std::vector<long> kb;
    std::vector<double> timeRatios;     // against the bare program of the same round
    std::vector<double> controlsRatios; // against the controls program of the same round
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString dir = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 31;

    // The bare program comes first; the ratios are taken against it, and
    // against the controls program, which comes third.
    std::vector<Program> programs = {
        {"startup_bare", "empty window", {}, {}, {}, {}},
        {"startup_label", "empty window + one label", {}, {}, {}, {}},
        {"startup_controls", "the window's controls, nothing behind", {}, {}, {}, {}},
        {"startup_corvanta", "Corvanta", {}, {}, {}, {}},
    };
    const size_t count = programs.size();
    const size_t controls = 2;

    Sample s{};
    // One unmeasured run of each warms the file cache.
    for (const Program& p : programs)
        runOnce(dir + QLatin1String(p.name), &s);
    for (int round = 0; round < rounds; ++round) {
        // Each round runs every program once, starting one further along
        // each time, so that a slow spell of the shared machine falls on all
        // alike; the time ratios are the medians of the rounds' ratios.
        std::vector<Sample> samples(count);
        for (size_t k = 0; k < count; ++k) {
            const size_t i = (round + k) % count;
            if (!runOnce(dir + QLatin1String(programs[i].name), &samples[i])) {
                std::fprintf(stderr, "%s did not report its first paint\n", programs[i].name);
                return 1;
            }
        }
        for (size_t i = 0; i < count; ++i) {
            programs[i].ms.push_back(samples[i].ms);
            programs[i].kb.push_back(samples[i].kb);
            programs[i].timeRatios.push_back(samples[i].ms / samples[0].ms);
            programs[i].controlsRatios.push_back(samples[i].ms / samples[controls].ms);
        }
    }

    const long bareKb = median(programs[0].kb);
    std::printf("%-38s %14s %12s %12s %12s\n", "", "first frame ms", "peak RSS kB", "time ratio",
                "memory ratio");
    for (const Program& p : programs) {
        const long kb = median(p.kb);
        std::printf("%-38s %14.1f %12ld %12.2f %12.2f\n", p.what, median(p.ms), kb,
                    median(p.timeRatios), double(kb) / double(bareKb));
    }
    const Program& corvanta = programs.back();
    std::printf(
        "\nratio corvanta / bare (%d rounds): time %.2f (goal <= 1.3), memory %.2f (goal <= "
        "1.2)\n",
        rounds, median(corvanta.timeRatios), double(median(corvanta.kb)) / double(bareKb));
    std::printf("ratio corvanta / controls (%d rounds): time %.2f (goal <= 1.05), memory %.2f "
                "(goal <= 1.05)\n",
                rounds, median(corvanta.controlsRatios),
                double(median(corvanta.kb)) / double(median(programs[controls].kb)));
    return 0;
}
