// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include "desktop/desktop.h"

#include <QQueue>
#include <QSettings>
#include <QStringList>
#include <QUrl>
#include <QVector>
#include <memory>

namespace corvanta::test {

// A Desktop for tests: records every message, question and dialog request,
// and answers from queues the test fills beforehand. A question or dialog
// with nothing queued is answered Cancel (and counted in `unscripted`), so a
// test never blocks on a modal box.
class ScriptedDesktop : public Desktop
{
public:
    struct Question
    {
        QString title;
        QString text;
    };

    // What the next calls answer, first in first out.
    QQueue<Answer> answers;
    QQueue<std::optional<QString>> fileNames; // for open and save alike
    QQueue<std::optional<FontChoice>> fonts;
    QQueue<std::optional<QString>> folderNames;

    // What the windows asked for.
    QStringList messages;
    QVector<Question> questions;
    QVector<FileRequest> openRequests;
    QVector<FileRequest> saveRequests;
    QVector<FileRequest> folderRequests;
    int fontRequests = 0;
    int beeps = 0;
    int unscripted = 0;

    QString clipboard;
    // What the clipboard holds beside its text (none after a plain text).
    QString clipboardMimeType;
    QByteArray clipboardMimeData;
    int clipboardWrites = 0;

    // The addresses the program asked to open in a browser, and whether
    // one starts for them.
    QList<QUrl> openedUrls;
    bool browserStarts = true;

    // What the program keeps between runs; none unless a test gives one
    // (a settings file of its own, so that no test sees another's).
    std::shared_ptr<QSettings> store;

    void message(QWidget*, const QString& text) override { messages << text; }

    Answer ask(QWidget*, const QString& title, const QString& text) override
    {
        questions.append({title, text});
        if (answers.isEmpty()) {
            ++unscripted;
            return Answer::Cancel;
        }
        return answers.dequeue();
    }

    std::optional<QString> openFileName(QWidget*, const FileRequest& request) override
    {
        openRequests.append(request);
        return nextFileName();
    }

    std::optional<QString> saveFileName(QWidget*, const FileRequest& request) override
    {
        saveRequests.append(request);
        return nextFileName();
    }

    std::optional<QString> folderName(QWidget*, const FileRequest& request) override
    {
        folderRequests.append(request);
        if (folderNames.isEmpty()) {
            ++unscripted;
            return std::nullopt;
        }
        return folderNames.dequeue();
    }

    std::optional<FontChoice> chooseFont(QWidget*) override
    {
        ++fontRequests;
        if (fonts.isEmpty()) {
            ++unscripted;
            return std::nullopt;
        }
        return fonts.dequeue();
    }

    void setClipboardText(const QString& text) override
    {
        clipboard = text;
        clipboardMimeType.clear();
        clipboardMimeData.clear();
        ++clipboardWrites;
    }
    QString clipboardText() const override { return clipboard; }
    void setClipboardTextAndData(const QString& text, const QString& mimeType,
                                 const QByteArray& data) override
    {
        setClipboardText(text);
        clipboardMimeType = mimeType;
        clipboardMimeData = data;
    }
    QByteArray clipboardData(const QString& mimeType) const override
    {
        return mimeType == clipboardMimeType ? clipboardMimeData : QByteArray();
    }
    void beep() override { ++beeps; }
    bool openUrl(const QUrl& url) override
    {
        openedUrls << url;
        return browserStarts;
    }
    QSettings* settings() override { return store.get(); }

private:
    std::optional<QString> nextFileName()
    {
        if (fileNames.isEmpty()) {
            ++unscripted;
            return std::nullopt;
        }
        return fileNames.dequeue();
    }
};

} // namespace corvanta::test
