// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
// The HTML5 animation fragment at scale, in headless Chromium: the time to
// its first frame and the memory it adds to the page, for 10 and 10,000
// rows, and the fragment's bytes per row against the applet snippet's.
// Goals: at 10,000 rows the time to the first frame within 1.5 times and
// the added memory within 2 times those at 10 rows; bytes per row at most
// twice the snippet's.
//
// The page and its images are served over the loopback address, as a web
// server would; every image is the same small picture under its own name.
// A request for /hold is never answered, so the page never finishes loading
// and Chromium's --timeout (real time) says when it stops. The time to the
// first frame is the page's largest contentful paint (the first image).
// The page measures its own memory (its JavaScript heap and DOM, through
// performance.measureUserAgentSpecificMemory, for which the server makes it
// cross-origin isolated); "added" is that less the same for a page without
// the fragment. (The renderer process's own memory moves by megabytes from
// run to run on a shared machine, far more than the fragment adds.)
// Each figure is the median of several runs (CORVANTA_BENCH_ROUNDS,
// default 5), taken in turn; CORVANTA_BENCH_VERBOSE=1 prints every run.

#include "benchutil.h"
#include "snippets/animationsnippet.h"
#include "webpage/animationfragment.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QHash>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>
#include <vector>

using namespace corvanta;

namespace {

// An animation of `rows` images, one in four with a pause, a transition, a
// link and a sound, as a real list might have.
Animation animationOf(int count)
{
    Animation animation;
    animation.settings.width = QStringLiteral("40");
    animation.settings.height = QStringLiteral("30");
    animation.settings.frameDir = QStringLiteral("images");
    animation.settings.soundDir = QStringLiteral("sounds");
    QVector<ImageEntry> list;
    for (int i = 0; i < count; ++i) {
        ImageEntry row{QStringLiteral("img%1.png").arg(i, 5, 10, QLatin1Char('0')), {}, {}, {}, {}};
        if (i % 4 == 0)
            row = {row.frame, QStringLiteral("250"), QStringLiteral("slidein(3)"),
                   QStringLiteral("page%1.html").arg(i), QStringLiteral("ding.au")};
        list.append(row);
    }
    animation = Animation(animation.settings, list);
    return animation;
}

// Marks the page with the time of its largest contentful paint, which is
// the paint of the animation's first image (data-first, ms since
// navigation), and with the number of elements in the page and in the
// fragment's shadow root (data-nodes). The page holds nothing else that
// paints.
const char* const kWatcher = R"js(<script>
(function () {
var root = document.querySelector(".corvanta-animation");
new PerformanceObserver(function (list) {
  var entries = list.getEntries(), last = entries[entries.length - 1];
  document.documentElement.setAttribute("data-first", last.startTime.toFixed(1));
  document.documentElement.setAttribute("data-nodes", String(document.querySelectorAll("*").length +
    (root && root.shadowRoot ? root.shadowRoot.querySelectorAll("*").length : 0)));
}).observe({type: "largest-contentful-paint", buffered: true});
// What the page holds in memory (its JavaScript heap and its DOM), as the
// browser measures it once the animation has run for a while.
setTimeout(function () {
  if (!window.crossOriginIsolated || !performance.measureUserAgentSpecificMemory) {
    document.documentElement.setAttribute("data-memory", "-1");
    return;
  }
  performance.measureUserAgentSpecificMemory().then(function (result) {
    document.documentElement.setAttribute("data-memory", String(result.bytes));
  });
}, 2000);
})();
</script>
<img src="/hold" alt="">
)js";

// A bare page around the fragment, with nothing else that paints.
QByteArray pageOf(const QString& fragment)
{
    return (QStringLiteral(
                "<!DOCTYPE html>\r\n<html lang=\"en\">\r\n<head>\r\n<meta "
                "charset=\"utf-8\">\r\n<title>Animation</title>\r\n</head>\r\n<body>\r\n") +
            fragment + QString::fromLatin1(kWatcher) + QStringLiteral("</body>\r\n</html>\r\n"))
        .toUtf8();
}

class Server : public QObject
{
public:
    Server()
    {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QBuffer buffer(&m_picture);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { answer(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    bool listen() { return m_server.listen(QHostAddress::LocalHost); }
    void setPage(QByteArray page) { m_page = std::move(page); }
    QString url() const
    {
        return QStringLiteral("http://127.0.0.1:%1/page.html").arg(m_server.serverPort());
    }
    int imageRequests() const { return m_imageRequests; }
    void resetCounts() { m_imageRequests = 0; }

private:
    void answer(QTcpSocket* socket)
    {
        QByteArray& request = m_requests[socket];
        request += socket->readAll();
        if (!request.contains("\r\n\r\n"))
            return;
        const QByteArray line = request.left(request.indexOf("\r\n"));
        m_requests.remove(socket);
        if (line.startsWith("GET /hold"))
            return;
        QByteArray status = "404 Not Found", type = "text/plain", body;
        if (line.startsWith("GET /page.html ")) {
            status = "200 OK";
            type = "text/html; charset=utf-8";
            body = m_page;
        } else if (line.startsWith("GET /images/")) {
            ++m_imageRequests;
            status = "200 OK";
            type = "image/png";
            body = m_picture;
        }
        // Cross-origin isolation lets the page measure its own memory.
        socket->write("HTTP/1.1 " + status + "\r\nContent-Type: " + type +
                      "\r\nCross-Origin-Opener-Policy: same-origin"
                      "\r\nCross-Origin-Embedder-Policy: require-corp" +
                      "\r\nContent-Length: " + QByteArray::number(body.size()) +
                      "\r\nConnection: close\r\n\r\n" + body);
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QByteArray m_page;
    QByteArray m_picture;
    QHash<QTcpSocket*, QByteArray> m_requests;
    int m_imageRequests = 0;
};

struct Run
{
    double firstMs = -1;
    qint64 pageBytes = -1;
    int nodes = 0;
    int images = 0;
};

Run runPage(const QString& chromium, Server& server, const QByteArray& page, QTemporaryDir& dir)
{
    static int runs = 0;
    const QString profile = dir.filePath(QStringLiteral("profile%1").arg(++runs));
    QDir().mkpath(profile);
    server.setPage(page);
    server.resetCounts();
    QProcess process;
    process.start(chromium,
                  {QStringLiteral("--headless"), QStringLiteral("--no-sandbox"),
                   QStringLiteral("--disable-gpu"), QStringLiteral("--disable-dev-shm-usage"),
                   QStringLiteral("--disable-quic"), QStringLiteral("--no-first-run"),
                   QStringLiteral("--disable-background-networking"),
                   QStringLiteral("--disable-component-update"), QStringLiteral("--disable-sync"),
                   QStringLiteral("--mute-audio"), QStringLiteral("--user-data-dir=") + profile,
                   QStringLiteral("--enable-blink-features=ForceEagerMeasureMemory"),
                   QStringLiteral("--timeout=5000"), QStringLiteral("--dump-dom"), server.url()});
    Run run;
    QDeadlineTimer deadline(60000);
    while (process.state() != QProcess::NotRunning && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(5);
    }
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished();
    }
    const QString dom = QString::fromUtf8(process.readAllStandardOutput());
    static const QRegularExpression first(QStringLiteral("data-first=\"([0-9.]+)\""));
    static const QRegularExpression memory(QStringLiteral("data-memory=\"(-?\\d+)\""));
    run.pageBytes = memory.match(dom).hasMatch() ? memory.match(dom).captured(1).toLongLong() : -1;
    static const QRegularExpression nodes(QStringLiteral("data-nodes=\"(\\d+)\""));
    run.firstMs = first.match(dom).hasMatch() ? first.match(dom).captured(1).toDouble() : -1;
    run.nodes = nodes.match(dom).captured(1).toInt();
    run.images = server.imageRequests();
    return run;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = qEnvironmentVariableIntValue("CORVANTA_BENCH_ROUNDS") > 0
                           ? qEnvironmentVariableIntValue("CORVANTA_BENCH_ROUNDS")
                           : 5;

    // Bytes per row, from the generators alone.
    const Animation small = animationOf(10);
    const Animation large = animationOf(10000);
    const QString smallFragment = makeAnimationFragment(small);
    const QString largeFragment = makeAnimationFragment(large);
    const double fragmentPerRow =
        double(largeFragment.toUtf8().size() - smallFragment.toUtf8().size()) / 9990;
    const double snippetPerRow = double(makeAnimationSnippet(large).toUtf8().size() -
                                        makeAnimationSnippet(small).toUtf8().size()) /
                                 9990;
    std::printf("fragment bytes: %lld at 10 rows, %lld at 10,000 rows\n",
                qint64(smallFragment.toUtf8().size()), qint64(largeFragment.toUtf8().size()));
    std::printf("bytes per row: fragment %.1f, applet snippet %.1f, ratio %.2f (goal <= 2)\n",
                fragmentPerRow, snippetPerRow, fragmentPerRow / snippetPerRow);

    QString chromium = qEnvironmentVariable("CORVANTA_CHROMIUM");
    if (chromium.isEmpty())
        chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
    if (chromium.isEmpty()) {
        std::printf("Chromium is not installed: no browser figures.\n");
        return 0;
    }
    Server server;
    QTemporaryDir dir;
    if (!server.listen() || !dir.isValid()) {
        std::fprintf(stderr, "cannot start the page server\n");
        return 1;
    }
    const QByteArray blankPage = pageOf(QString());
    const QByteArray smallPage = pageOf(smallFragment);
    const QByteArray largePage = pageOf(largeFragment);

    std::vector<double> smallFirst, largeFirst;
    std::vector<qint64> blankBytes, smallBytes, largeBytes;
    Run smallRun, largeRun;
    for (int round = 0; round < rounds; ++round) {
        const Run blankRun = runPage(chromium, server, blankPage, dir);
        smallRun = runPage(chromium, server, smallPage, dir);
        largeRun = runPage(chromium, server, largePage, dir);
        if (smallRun.firstMs < 0 || largeRun.firstMs < 0) {
            std::fprintf(stderr, "the first frame was not seen within 5 s\n");
            return 1;
        }
        if (qEnvironmentVariableIsSet("CORVANTA_BENCH_VERBOSE"))
            std::printf("round %d: first frame %.1f / %.1f ms; page memory %lld / %lld / %lld "
                        "bytes\n",
                        round + 1, smallRun.firstMs, largeRun.firstMs, qint64(blankRun.pageBytes),
                        qint64(smallRun.pageBytes), qint64(largeRun.pageBytes));
        smallFirst.push_back(smallRun.firstMs);
        largeFirst.push_back(largeRun.firstMs);
        blankBytes.push_back(blankRun.pageBytes);
        smallBytes.push_back(smallRun.pageBytes);
        largeBytes.push_back(largeRun.pageBytes);
    }
    using corvanta::bench::median;
    const double smallMs = median(smallFirst);
    const double largeMs = median(largeFirst);
    const qint64 smallAdded = median(smallBytes) - median(blankBytes);
    const qint64 largeAdded = median(largeBytes) - median(blankBytes);

    std::printf("\nmedian of %d runs        %12s %12s %12s\n", rounds, "no fragment", "10 rows",
                "10,000 rows");
    std::printf("first frame (ms)         %12s %12.1f %12.1f\n", "", smallMs, largeMs);
    std::printf("page memory (KiB)        %12.1f %12.1f %12.1f\n", median(blankBytes) / 1024.0,
                median(smallBytes) / 1024.0, median(largeBytes) / 1024.0);
    std::printf("  added by the fragment  %12s %12.1f %12.1f\n", "", smallAdded / 1024.0,
                largeAdded / 1024.0);
    std::printf("elements at first frame  %12s %12d %12d\n", "", smallRun.nodes, largeRun.nodes);
    std::printf("images requested in 5 s  %12s %12d %12d\n", "", smallRun.images, largeRun.images);
    std::printf("\n10,000 rows / 10 rows:\n");
    std::printf("  time to first frame  %.2f (goal <= 1.5)\n", largeMs / smallMs);
    if (smallAdded > 0 && largeAdded > 0)
        std::printf("  added page memory    %.2f (goal <= 2)\n", double(largeAdded) / smallAdded);
    else
        std::printf(
            "  added page memory    not measured (the page could not measure its memory)\n");
    return 0;
}
