// Start-up of Corvanta against a bare Qt Widgets program: starts each in
// turn, alternating, and takes the time from starting the process to its
// first paint and its peak resident memory. Prints the medians and the
// ratios (goals: time <= 1.3, memory <= 1.2). Runs on whatever platform
// QT_QPA_PLATFORM names; use xvfb-run for a real X server.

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

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString dir = QCoreApplication::applicationDirPath();
    const QString corvanta = dir + QStringLiteral("/startup_corvanta");
    const QString bare = dir + QStringLiteral("/startup_bare");
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 21;

    std::vector<double> cMs, bMs, timeRatios;
    std::vector<long> cKb, bKb;
    Sample s{};
    // One unmeasured run of each warms the file cache.
    runOnce(bare, &s);
    runOnce(corvanta, &s);
    for (int i = 0; i < rounds; ++i) {
        // Each round runs both, the one first that went second last time, so
        // that a slow spell of the shared machine falls on both alike; the
        // time goal is the median of the rounds' ratios.
        Sample b{}, c{};
        const bool bareFirst = i % 2 == 0;
        if (!runOnce(bareFirst ? bare : corvanta, bareFirst ? &b : &c) ||
            !runOnce(bareFirst ? corvanta : bare, bareFirst ? &c : &b)) {
            std::fprintf(stderr, "a program did not report its first paint\n");
            return 1;
        }
        bMs.push_back(b.ms);
        bKb.push_back(b.kb);
        cMs.push_back(c.ms);
        cKb.push_back(c.kb);
        timeRatios.push_back(c.ms / b.ms);
    }
    const double cm = median(cMs), bm = median(bMs);
    const long ck = median(cKb), bk = median(bKb);
    std::printf("%-10s %14s %14s\n", "", "first paint ms", "peak RSS kB");
    std::printf("%-10s %14.1f %14ld\n", "bare", bm, bk);
    std::printf("%-10s %14.1f %14ld\n", "corvanta", cm, ck);
    std::printf(
        "\nratio corvanta / bare (%d rounds): time %.2f (goal <= 1.3), memory %.2f (goal <= "
        "1.2)\n",
        rounds, median(timeRatios), double(ck) / double(bk));
    return 0;
}
