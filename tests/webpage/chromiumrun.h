// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include "webpagefixture.h"

// Runs headless Chromium on one page for the browser tests: a fresh profile
// in a folder of its own, no network services, and a hard limit on the run.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

namespace corvanta::test {

class ChromiumRun
{
public:
    // The Chromium to run: $CORVANTA_CHROMIUM, or "chromium" on the PATH;
    // "" when there is none.
    static QString executable()
    {
        const QString chosen = qEnvironmentVariable("CORVANTA_CHROMIUM");
        return chosen.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("chromium"))
                                : chosen;
    }

    explicit ChromiumRun(QString folder) : m_folder(std::move(folder)) {}

    // Writes `page` as page.html in the folder and gives its URL.
    QString writePage(const QString& page, const QString& name = QStringLiteral("page.html"))
    {
        const QString path = QDir(m_folder).filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(page.toUtf8()) < 0)
            return {};
        return QUrl::fromLocalFile(path).toString();
    }

    // Runs Chromium with `arguments` after the common ones; its standard
    // output, or "" on failure (the reason in `error`).
    QString run(const QStringList& arguments, QString* error)
    {
        static int runs = 0;
        const QString profile = QDir(m_folder).filePath(QStringLiteral("profile%1").arg(++runs));
        QDir().mkpath(profile);
        const QStringList common = headlessChromiumFlags(profile) +
                                   QStringList{QStringLiteral("--hide-scrollbars"),
                                               QStringLiteral("--force-device-scale-factor=1")};
        QProcess chromium;
        chromium.start(executable(), common + arguments);
        if (!chromium.waitForFinished(90000)) {
            chromium.kill();
            chromium.waitForFinished(5000);
            *error = QStringLiteral("Chromium did not finish within 90 s");
            return {};
        }
        if (chromium.exitStatus() != QProcess::NormalExit || chromium.exitCode() != 0) {
            *error = QStringLiteral("Chromium failed (exit code %1): %2")
                         .arg(chromium.exitCode())
                         .arg(QString::fromUtf8(chromium.readAllStandardError().right(2000)));
            return {};
        }
        return QString::fromUtf8(chromium.readAllStandardOutput());
    }

    // The page's DOM after `budget` ms of virtual time.
    QString dumpDom(const QString& url, int budget, QString* error, const QStringList& extra = {})
    {
        const QString dom = run(QStringList{QStringLiteral("--virtual-time-budget=%1").arg(budget),
                                            QStringLiteral("--dump-dom")}
                                    << extra << url,
                                error);
        if (!dom.isEmpty() && !dom.contains(QStringLiteral("</html>"))) {
            *error = QStringLiteral("no DOM in Chromium's output");
            return {};
        }
        return dom;
    }

    // A screenshot of the page (window `width` x `height`) after `budget` ms
    // of virtual time, as a PNG file path.
    QString screenshot(const QString& url, int width, int height, int budget, QString* error,
                       const QStringList& extra = {})
    {
        static int shots = 0;
        const QString path = QDir(m_folder).filePath(QStringLiteral("shot%1.png").arg(++shots));
        run(QStringList{QStringLiteral("--virtual-time-budget=%1").arg(budget),
                        QStringLiteral("--window-size=%1,%2").arg(width).arg(height),
                        QStringLiteral("--screenshot=") + path}
                << extra << url,
            error);
        return QFile::exists(path) ? path : QString();
    }

private:
    QString m_folder;
};

} // namespace corvanta::test
