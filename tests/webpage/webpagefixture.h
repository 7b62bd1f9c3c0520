// SPDX-License-Identifier: LicenseRef-Corvanta-Proprietary
#pragma once

#include "model/animation.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace corvanta::test {

// The flags every test starts headless Chromium with, around a profile
// folder of its own: no sandbox (the tests run as root), no GPU, and none
// of the background connections that the closed network would refuse.
inline QStringList headlessChromiumFlags(const QString& profile)
{
    return {QStringLiteral("--headless"),
            QStringLiteral("--no-sandbox"),
            QStringLiteral("--disable-gpu"),
            QStringLiteral("--disable-dev-shm-usage"),
            QStringLiteral("--disable-quic"),
            QStringLiteral("--no-first-run"),
            QStringLiteral("--disable-background-networking"),
            QStringLiteral("--disable-component-update"),
            QStringLiteral("--disable-sync"),
            QStringLiteral("--mute-audio"),
            QStringLiteral("--user-data-dir=") + profile};
}

// One image-list row for a test: a name and its four properties, from plain
// or Qt strings.
struct Row
{
    Row(const char* frame, const char* pause = "", const char* transition = "",
        const char* url = "", const char* sound = "")
        : frame(QString::fromUtf8(frame)), pause(QString::fromUtf8(pause)),
          transition(QString::fromUtf8(transition)), url(QString::fromUtf8(url)),
          sound(QString::fromUtf8(sound))
    {
    }
    Row(QString frame, QString pause = {}, QString transition = {}, QString url = {},
        QString sound = {})
        : frame(frame), pause(pause), transition(transition), url(url), sound(sound)
    {
    }

    QString frame;
    QString pause;
    QString transition;
    QString url;
    QString sound;
    QString alt; // the text alternative
};

// An animation with the given settings and rows.
inline Animation animationOf(const QVector<Row>& rows, const AnimationSettings& settings = {})
{
    Animation animation;
    animation.settings = settings;
    QVector<ImageEntry> entries;
    for (const Row& row : rows)
        entries.append(
            ImageEntry{row.frame, row.pause, row.transition, row.url, row.sound, row.alt});
    animation = Animation(animation.settings, entries);
    return animation;
}

} // namespace corvanta::test
