// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
// The program ends within a second of its window closing, also while the
// file list is still reading pictures that take long to decode: it runs on
// a virtual X server, and its window is closed as a window manager closes
// it when the user clicks the close box.
#include "picturefixtures.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <xcb/xcb.h>

namespace {

#if defined(__SANITIZE_ADDRESS__)
// An instrumented program looks through all its memory for leaks as it
// ends, which alone takes seconds on a busy machine; the bound then only
// tells a wait for the pictures apart.
constexpr qint64 kMostExitMs = 5000;
#else
constexpr qint64 kMostExitMs = 1000;
#endif

template <typename T> using XcbReply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    const XcbReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The shown top-level window of the process pid, or 0.
xcb_window_t shownWindowOf(xcb_connection_t* connection, xcb_window_t root, qint64 pid)
{
    const xcb_atom_t pidAtom = atom(connection, "_NET_WM_PID");
    const XcbReply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr), &std::free);
    if (!tree)
        return 0;
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
        const XcbReply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(
                connection, xcb_get_window_attributes(connection, children[i]), nullptr),
            &std::free);
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
            continue;
        const XcbReply<xcb_get_property_reply_t> property(
            xcb_get_property_reply(
                connection,
                xcb_get_property(connection, 0, children[i], pidAtom, XCB_ATOM_CARDINAL, 0, 1),
                nullptr),
            &std::free);
        if (property && xcb_get_property_value_length(property.get()) == 4 &&
            *static_cast<const uint32_t*>(xcb_get_property_value(property.get())) == pid)
            return children[i];
    }
    return 0;
}

// What a window manager sends when the user clicks a window's close box.
void askToClose(xcb_connection_t* connection, xcb_window_t window)
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = atom(connection, "WM_PROTOCOLS");
    message.data.data32[0] = atom(connection, "WM_DELETE_WINDOW");
    message.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}

} // namespace

class TestProgramExit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void endsSoonAfterItsWindowClosesWhilePicturesAreRead();

private:
    QProcess m_server;
    QString m_display;
};

void TestProgramExit::initTestCase()
{
    const QString server = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (server.isEmpty())
        QSKIP("Xvfb is not installed (tools/dev.sh test installs it)");
    // The server picks a free display and writes its number.
    m_server.start(server,
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                    QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                    QStringLiteral("1280x1024x24")});
    QVERIFY(m_server.waitForStarted(10000));
    QTRY_VERIFY_WITH_TIMEOUT(m_server.canReadLine() ||
                                 (m_server.waitForReadyRead(100) && m_server.canReadLine()),
                             10000);
    m_display = QLatin1Char(':') + QString::fromLatin1(m_server.readLine().trimmed());
}

void TestProgramExit::cleanupTestCase()
{
    if (m_server.state() != QProcess::NotRunning) {
        m_server.terminate();
        m_server.waitForFinished(5000);
    }
}

void TestProgramExit::endsSoonAfterItsWindowClosesWhilePicturesAreRead()
{
    // The file list shows the folder the program starts in when it lies on
    // the program's own drive, as the build folder does.
    QTemporaryDir pictures(
        QDir(QStringLiteral(CORVANTA_BUILD_DIR)).filePath(QStringLiteral("slowpictures-XXXXXX")));
    QTemporaryDir config;
    QVERIFY(pictures.isValid() && config.isValid());
    for (int i = 1; i <= 6; ++i)
        QVERIFY(corvanta::test::writeManyScanJpeg(
            pictures.filePath(QStringLiteral("slow%1.jpg").arg(i))));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("DISPLAY"), m_display);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    QProcess program;
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(pictures.path());
    program.start(QStringLiteral(CORVANTA_PROGRAM), QStringList());
    QVERIFY2(program.waitForStarted(10000), qPrintable(program.errorString()));

    xcb_connection_t* connection = xcb_connect(qPrintable(m_display), nullptr);
    const auto disconnect = qScopeGuard([connection] { xcb_disconnect(connection); });
    QVERIFY(!xcb_connection_has_error(connection));
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_window_t window = 0;
    QTRY_VERIFY_WITH_TIMEOUT((window = shownWindowOf(connection, root, program.processId())) != 0,
                             20000);
    // The file list has shown the folder and its reader has taken on the
    // first picture, which alone takes seconds to decode.
    QTest::qWait(1000);
    QCOMPARE(program.state(), QProcess::Running);

    askToClose(connection, window);
    QElapsedTimer clock;
    clock.start();
    const bool ended = program.waitForFinished(30000);
    const qint64 endedMs = clock.elapsed();
    qInfo("ended %lld ms after its window closed", endedMs);
    if (!ended) {
        program.kill();
        program.waitForFinished(5000);
    }
    QVERIFY2(ended, "the program did not end after its window closed");
    // Ended by itself, with no sanitizer report in an instrumented build.
    QVERIFY2(program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0,
             program.readAllStandardError().right(4000).constData());
    QVERIFY2(endedMs < kMostExitMs,
             qPrintable(QStringLiteral("ended %1 ms after its window closed").arg(endedMs)));
}

QTEST_GUILESS_MAIN(TestProgramExit)
#include "tst_programexit.moc"
