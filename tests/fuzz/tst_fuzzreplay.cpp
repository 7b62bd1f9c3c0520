// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
// Runs every fuzz check on every input kept under tests/fuzz: its seed corpus
// and each input that ever made it fail (regressions/<check>/). Built by every
// compiler, so that the plain and the sanitizer builds try them too.
#include "fuzzchecks.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using corvanta::fuzz::findFuzzCheck;
using corvanta::fuzz::FuzzCheck;
using corvanta::fuzz::fuzzChecks;

// Qt Test object whose slots QTEST_GUILESS_MAIN runs: two layout checks on the input folders, then
// one replay row per input file.
class TestFuzzReplay : public QObject
{
    Q_OBJECT

private slots:
    void inputFoldersBelongToChecks();
    void everyCheckHasSeeds();
    void replay_data();
    void replay();
};

namespace {

// Builds CORVANTA_FUZZ_SOURCE_DIR/root/name, e.g. root "corpus" and name "json" give
// <dir>/corpus/json.
QDir inputFolder(const QString& root, const char* name)
{
    return QDir(QStringLiteral(CORVANTA_FUZZ_SOURCE_DIR "/") + root + u'/' + QLatin1String(name));
}

QStringList subfolders(const QString& root)
{
    return QDir(QStringLiteral(CORVANTA_FUZZ_SOURCE_DIR "/") + root)
        .entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}

// Hidden files count as inputs too, and sorting by name keeps the rows in the same order on every
// run.
QStringList inputFiles(const QDir& folder)
{
    return folder.entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

} // namespace

// A misspelt folder would leave its inputs out of the replay without a word.
void TestFuzzReplay::inputFoldersBelongToChecks()
{
    // Checks that share a corpus add its name more than once, which contains() does not mind.
    QStringList corpora;
    for (const FuzzCheck& check : fuzzChecks())
        corpora << QLatin1String(check.corpus);
    for (const QString& folder : subfolders(QStringLiteral("corpus")))
        QVERIFY2(corpora.contains(folder), qPrintable("corpus/" + folder + " feeds no check"));
    // Regression folders are keyed by check name, not by corpus.
    for (const QString& folder : subfolders(QStringLiteral("regressions")))
        QVERIFY2(findFuzzCheck(folder), qPrintable("regressions/" + folder + " names no check"));
}

// A missing corpus folder lists no files, so it fails here the same way an empty one does.
void TestFuzzReplay::everyCheckHasSeeds()
{
    for (const FuzzCheck& check : fuzzChecks()) {
        QVERIFY2(!inputFiles(inputFolder(QStringLiteral("corpus"), check.corpus)).isEmpty(),
                 qPrintable(QStringLiteral("no seed inputs for ") + QLatin1String(check.name)));
    }
}

void TestFuzzReplay::replay_data()
{
    QTest::addColumn<QString>("check");
    QTest::addColumn<QString>("path");
    for (const FuzzCheck& check : fuzzChecks()) {
        const QString name = QLatin1String(check.name);
        const std::pair<QString, const char*> folders[] = {
            {QStringLiteral("corpus"), check.corpus},
            {QStringLiteral("regressions"), check.name},
        };
        for (const auto& [root, folderName] : folders) {
            const QDir folder = inputFolder(root, folderName);
            for (const QString& file : inputFiles(folder)) {
                const QString row =
                    name + u' ' + root + u'/' + QLatin1String(folderName) + u'/' + file;
                QTest::newRow(qPrintable(row)) << name << folder.filePath(file);
            }
        }
    }
}

void TestFuzzReplay::replay()
{
    QFETCH(QString, check);
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path + ": " + file.errorString()));
    // Never null: the check column only holds names taken from fuzzChecks().
    const QString failure = findFuzzCheck(check)->run(file.readAll());
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

QTEST_GUILESS_MAIN(TestFuzzReplay)
#include "tst_fuzzreplay.moc"
