// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include "desktop/desktop.h"

namespace corvanta::bench {

// A desktop that answers nothing and shows nothing: the benchmarks open no
// dialog, and the clipboard is a string of their own.
class QuietDesktop : public Desktop
{
public:
    void message(QWidget*, const QString&) override {}
    Answer ask(QWidget*, const QString&, const QString&) override { return Answer::No; }
    std::optional<QString> openFileName(QWidget*, const FileRequest&) override { return {}; }
    std::optional<QString> saveFileName(QWidget*, const FileRequest&) override { return {}; }
    std::optional<FontChoice> chooseFont(QWidget*) override { return {}; }
    void setClipboardText(const QString& text) override { m_clipboard = text; }
    QString clipboardText() const override { return m_clipboard; }
    void beep() override {}
    bool openUrl(const QUrl&) override { return true; }
    QSettings* settings() override { return nullptr; }

private:
    QString m_clipboard;
};

} // namespace corvanta::bench
